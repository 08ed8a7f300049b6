/*
 * Drives the picture browser, the folder listing beneath it and the picker that hands a chosen
 * path back to the caller. The fixture lays out a small photo folder on disk and collects the
 * answers in a vector, so a test can count them as well as read them; an empty string stands for a
 * cancel. The tests press buttons, send keys and step frames, then read the browser's widgets. The
 * last test needs no folder: it swaps a fake picker in and out to see how an awaited answer
 * arrives.
 */
#include "engine/services/GalleryPicker.h"

#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureLoader.h"
#include "engine/sdl/PictureCodec.h"
#include "engine/services/DesktopGalleryPicker.h"
#include "engine/services/GalleryBrowser.h"
#include "engine/services/PictureFolders.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/FakeGalleryPicker.h"
#include "tests/support/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::GalleryBrowser;
using engine::PictureFolders;

// A folder of pictures, a sub-folder, a file that only looks like a picture and files to leave out.
class GalleryPickerTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        root = dataDir / "photos";
        fs::create_directories(root / "Trips");
        fs::create_directories(root / ".thumbnails");
        std::vector<uint8_t> png = engine::PictureCodec::EncodePng(engine::Picture(800, 400, 0xff8800ff));
        // The upper-case ending checks that letter case does not keep a picture out of the list.
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before a test reads it.
        std::ofstream(root / "beach.PNG", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Listed for its ending alone; that it holds no picture shows only when the browser opens
        // it.
        std::ofstream(root / "broken.jpg") << "not really";
        std::ofstream(root / "notes.txt") << "notes";
        // This name has a picture's ending, so it is the leading dot that keeps it out, as it does
        // the .thumbnails folder.
        std::ofstream(root / ".hidden.png") << "x";
        engine::GalleryPicker::Install(std::make_unique<engine::DesktopGalleryPicker>());
    }
    // Opens the browser straight on root instead of going through the installed picker, then steps
    // a frame. The callback captures the fixture. The caller does not own the result: the browser
    // removes itself once it has answered, so the pointer must not be used after that.
    GalleryBrowser* Open() {
        engine::GalleryPicker::Request request;
        engine::GalleryBrowser* b = GalleryBrowser::Open(
            request, [this](const std::string& p) { answers.push_back(p); }, root);
        Step();
        return b;
    }
    // Keeps the order of the entries, so comparing names checks the sorting too.
    std::vector<std::string> Names(const std::vector<PictureFolders::Entry>& entries) {
        std::vector<std::string> names;
        for (const auto& e : entries)
            names.push_back(e.name);
        return names;
    }
    fs::path root;
    // One element for each answer, a cancel included.
    std::vector<std::string> answers;
};

TEST_F(GalleryPickerTest, ListsFoldersThenPicturesLeavingTheRestOut) {
    // Starts as true so that the false below proves List writes the flag even when nothing was cut
    // off.
    bool truncated = true;
    auto entries = PictureFolders::List(root, &truncated);
    // The folder holds six names; .thumbnails, notes.txt and .hidden.png drop out, which leaves
    // three.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"Trips", "beach.PNG", "broken.jpg"}));
    EXPECT_TRUE(entries[0].folder);
    EXPECT_FALSE(truncated);
    // A folder that does not exist gives an empty list, not an exception, and the flag pointer may
    // be left out.
    EXPECT_TRUE(PictureFolders::List(root / "missing").empty());
    // $HOME is replaced by the second argument and the quotes are dropped: "$HOME/Bilder" with
    // /home/a becomes /home/a/Bilder. The next check shows that an absolute path stays as it is
    // and that the last line needs no line break.
    EXPECT_EQ(
        PictureFolders::PicturesFromUserDirs("# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/a"),
        fs::path("/home/a/Bilder"));
    EXPECT_EQ(PictureFolders::PicturesFromUserDirs("XDG_PICTURES_DIR=\"/data/pics\"", "/home/a"),
              fs::path("/data/pics"));
    EXPECT_TRUE(PictureFolders::PicturesFromUserDirs("XDG_MUSIC_DIR=\"$HOME/Music\"", "/home/a").empty());
}

TEST_F(GalleryPickerTest, ThePlayerPreviewsAFileAndChoosesIt) {
    GalleryBrowser* browser = Open();
    // An assertion, because the child numbers used below depend on it: 0 is Trips, 1 is beach.PNG
    // and 2 is broken.jpg.
    ASSERT_EQ(browser->entries().size(), 3u);
    EXPECT_EQ(browser->list->childCount(), 3);
    EXPECT_FALSE(browser->chooseButton->interactable);

    // A file that is not a picture is shown as such and cannot be chosen.
    browser->list->child(2)->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(browser->chooseButton->interactable);
    EXPECT_NE(browser->info->text.find("Not a picture"), std::string::npos);
    EXPECT_FALSE(browser->preview->gameObject()->activeSelf());

    // The first press on a good file only previews it; the answers stay empty until the second.
    browser->list->child(1)->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(browser->chooseButton->interactable);
    EXPECT_TRUE(browser->preview->gameObject()->activeSelf());
    // The picture is 800 by 400, so the width is its longer side and comes out as kPreviewSide.
    // The info text still gives the size of the file itself.
    EXPECT_EQ(browser->preview->sprite.width, GalleryBrowser::kPreviewSide);
    EXPECT_NE(browser->info->text.find("800"), std::string::npos);
    EXPECT_TRUE(answers.empty());
    // Tapping the previewed file again takes it.
    browser->list->child(1)->GetComponent<engine::Button>()->Press();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (root / "beach.PNG").string());
    // The answer is there as soon as the press returns, but the browser is looked for only after
    // another frame.
    Step();
    EXPECT_TRUE(engine::FindObjectsOfType<GalleryBrowser>().empty());
}

TEST_F(GalleryPickerTest, ARefusedFileSaysWhy) {
    // Too many pixels, a picture cut short, and a file that is no picture at all.
    std::vector<uint8_t> wide = engine::PictureCodec::EncodePng(engine::Picture(4100, 2, 0xff8800ff));
    std::ofstream(root / "wide.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(wide.data()), static_cast<std::streamsize>(wide.size()));
    // The first half of the bytes keeps the PNG signature, so the file is recognised as a picture
    // and then found incomplete. That is what sets it apart from broken.jpg.
    std::vector<uint8_t> png = engine::PictureCodec::EncodePng(engine::Picture(64, 64, 0x2288ffff));
    std::ofstream(root / "cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size() / 2));
    engine::GalleryPicker::Request request;
    // Three labels that share no wording, so the text shown tells which reason was picked.
    request.notPictureLabel = "NOT-A-PICTURE";
    request.tooLargeLabel = "TOO-LARGE";
    request.damagedLabel = "DAMAGED";
    GalleryBrowser* browser = GalleryBrowser::Open(
        request, [this](const std::string& p) { answers.push_back(p); }, root);
    Step();
    struct Case {
        const char* file;
        const char* says;
    };
    // One browser takes the three files in turn, so each message has to replace the one before it.
    for (Case c :
         {Case{"wide.png", "TOO-LARGE"}, Case{"cut.png", "DAMAGED"}, Case{"broken.jpg", "NOT-A-PICTURE"}}) {
        browser->Select(root / c.file);
        EXPECT_NE(browser->info->text.find(c.says), std::string::npos)
            << c.file << ": " << browser->info->text;
        EXPECT_FALSE(browser->chooseButton->interactable) << c.file;
    }
    using R = engine::PictureLoader::Refusal;
    // The reason is worked out from the wording of the loader's error text. Whoever rewords such a
    // message has to keep RefusalOf in step with it.
    EXPECT_EQ(engine::PictureLoader::RefusalOf("x is larger than 16 MB"), R::TooLarge);
    EXPECT_EQ(engine::PictureLoader::RefusalOf("the file is larger than 16 MB"), R::TooLarge);
    EXPECT_EQ(engine::PictureLoader::RefusalOf("damaged picture (Premature end of JPEG file)"), R::Damaged);
    EXPECT_EQ(engine::PictureLoader::RefusalOf("not a PNG or JPEG picture"), R::NotAPicture);
}

TEST_F(GalleryPickerTest, ALongFolderScrollsFromItsTop) {
    // photo100.jpg to photo129.jpg. One byte each is enough, since the listing does not look
    // inside.
    for (int i = 0; i < 30; ++i)
        std::ofstream(root / "Trips" / ("photo" + std::to_string(100 + i) + ".jpg")) << "x";
    GalleryBrowser* browser = Open();
    browser->ShowFolder(root / "Trips");
    Step();
    // Fetched once and used again after the later change of folder, so the browser has to keep the
    // same scroll area for all folders.
    auto* scroll = browser->list->GetComponentInParent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(browser->list->transform().size().y, 30 * GalleryBrowser::kRowHeight);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // the first rows show
    // It shows that there is more, and the arrows scroll it.
    ASSERT_TRUE(scroll->scrollbar);
    EXPECT_TRUE(scroll->scrollbar->activeInHierarchy());
    // The position runs from 1 at the top to 0 at the bottom, so Down lowers it and one Up brings
    // it back.
    engine::EventSystem::Key(engine::EventSystem::kDown);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
    engine::EventSystem::Key(engine::EventSystem::kUp);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    // A short folder has no bar.
    browser->ShowFolder(root);
    Step();
    EXPECT_FALSE(scroll->scrollbar->activeInHierarchy());
}

TEST_F(GalleryPickerTest, FoldersOpenAndEveryWayOutAnswersOnce) {
    GalleryBrowser* browser = Open();
    // Row 0 is Trips. The folder, its entries and the label for an empty folder change within the
    // press, before a frame is stepped.
    browser->list->child(0)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(browser->folder(), root / "Trips");
    EXPECT_TRUE(browser->entries().empty());
    EXPECT_TRUE(browser->emptyLabel->gameObject()->activeSelf());
    Step();
    // The button is found by the names of the objects above it, so renaming one of them in the
    // browser breaks this lookup.
    browser->gameObject()->FindChild("Shade/Panel/Up")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(browser->folder(), root);

    // The back key cancels.
    engine::EventSystem::BackKey();
    EXPECT_EQ(answers, (std::vector<std::string>{""}));
    // A scene load while it is open cancels too.
    engine::SceneManager::Register("Empty", [] {});
    Open();
    engine::SceneManager::LoadScene("Empty");
    Step();
    // Two elements in all: the first browser did not answer a second time when the scene changed.
    EXPECT_EQ(answers, (std::vector<std::string>{"", ""}));
}

TEST_F(GalleryPickerTest, TheDesktopPickerTakesADroppedFileAndOnlyOneRequestAtATime) {
    auto& picker = engine::GalleryPicker::Current();
    ASSERT_NE(dynamic_cast<engine::DesktopGalleryPicker*>(&picker), nullptr);
    std::vector<std::string> got;
    picker.PickImage({}, [&](const std::string& p) { got.push_back("first:" + p); });
    EXPECT_TRUE(picker.isOpen());
    // A new request cancels the open one, which hears an empty path before this call returns. The
    // second request stays open.
    picker.PickImage({}, [&](const std::string& p) { got.push_back("second:" + p); });
    EXPECT_EQ(got, (std::vector<std::string>{"first:"}));
    std::string heard;
    auto sub = engine::GalleryPicker::onFileDropped.Subscribe([&](const std::string& p) { heard = p; });
    // The open request takes the file and is closed by it, so the listener hears nothing.
    engine::GalleryPicker::FileDropped((root / "beach.PNG").string());
    EXPECT_EQ(got.back(), "second:" + (root / "beach.PNG").string());
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(picker.isOpen());
    // With nothing open, the drop goes to whoever listens.
    engine::GalleryPicker::FileDropped("/tmp/x.png");
    EXPECT_EQ(heard, "/tmp/x.png");
}

}  // namespace

namespace {

TEST(GalleryPickerAwaitTest, TheAnswerCanBeAwaitedAndAReplacedPickerAnswersEmpty) {
    auto fake = std::make_unique<engine::FakeGalleryPicker>();
    // Install takes ownership, so a raw pointer is kept to make the fake answer. It is not used
    // after the second Install.
    engine::FakeGalleryPicker* picker = fake.get();
    engine::GalleryPicker::Install(std::move(fake));
    engine::Pending<std::string> first =
        engine::GalleryPicker::Current().PickImage(engine::GalleryPicker::Request{});
    EXPECT_FALSE(first.ready());
    picker->Answer("/pictures/a.png");
    ASSERT_TRUE(first.ready());
    EXPECT_EQ(first.result()->value(), "/pictures/a.png");
    engine::Pending<std::string> second =
        engine::GalleryPicker::Current().PickImage(engine::GalleryPicker::Request{});
    engine::GalleryPicker::Install(nullptr);  // the open request is cancelled
    ASSERT_TRUE(second.ready());
    // A cancelled request ends in a value, the empty string, and not in an error.
    EXPECT_EQ(second.result()->value(), "");
}

}  // namespace
