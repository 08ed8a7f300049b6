/*
 * Maps a sprite's kind to the function that paints or composes it. PaintAhead queues requested
 * pictures for a few threads and leaves a future for each in ahead_; Paint takes a picture from
 * there when its key matches and otherwise makes it on the calling thread. Both ways go through
 * PaintOrLoad, which tries the disk cache for kinds marked the same in every run. The maps have no
 * lock, and the painting threads work only on their own copies in the jobs.
 */
#include "engine/media/SpriteRegistry.h"

#include "engine/media/PictureCache.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <system_error>

namespace engine {

namespace {
// Enough threads to paint a screen's pictures side by side, few enough to leave the machine be.
constexpr unsigned kMaxPainters = 8;
}  // namespace

SpriteRegistry& SpriteRegistry::Get() {
    static SpriteRegistry registry;
    return registry;
}

void SpriteRegistry::RegisterRaster(const std::string& kind, Painter painter, bool sameEveryRun) {
    painters_[kind] = std::move(painter);
    // Registering a kind again replaces its painter, so the mark is also taken back; otherwise a
    // painter that varies would be served from disk.
    if (sameEveryRun)
        sameEveryRun_.insert(kind);
    else
        sameEveryRun_.erase(kind);
}

Picture SpriteRegistry::PaintOrLoad(const Painter& painter, bool kept, const Sprite& sprite, int pixelWidth,
                                    int pixelHeight) {
    if (!kept || !PictureCache::IsOpen())
        return painter(sprite.index, pixelWidth, pixelHeight);
    const std::string key = AheadKey(sprite, pixelWidth, pixelHeight);
    if (std::optional<Picture> known = PictureCache::Load(key, pixelWidth, pixelHeight))
        return std::move(*known);
    Picture picture = painter(sprite.index, pixelWidth, pixelHeight);
    PictureCache::Store(key, picture);
    return picture;
}

void SpriteRegistry::RegisterComposite(const std::string& kind, Composer composer) {
    composers_[kind] = std::move(composer);
}

SpriteRegistry::~SpriteRegistry() {
    // Destroying a thread that is still joinable ends the program; joining waits until the queued
    // jobs are painted.
    for (std::thread& t : painting_)
        t.join();
}

// Index 3 of kind "avatar" at 64 x 48 pixels gives "avatar#3@64x48". The same key serves ahead_
// and the disk cache, and the sprite's nominal size is not in it.
std::string SpriteRegistry::AheadKey(const Sprite& sprite, int pixelWidth, int pixelHeight) {
    std::string key = sprite.kind;
    key.append("#").append(std::to_string(sprite.index)).append("@").append(std::to_string(pixelWidth));
    key.append("x").append(std::to_string(pixelHeight));
    return key;
}

Picture SpriteRegistry::Paint(const Sprite& sprite, int pixelWidth, int pixelHeight) const {
    auto it = painters_.find(sprite.kind);
    if (it == painters_.end() || pixelWidth <= 0 || pixelHeight <= 0)
        return {};
    if (!ahead_.empty()) {
        if (auto ahead = ahead_.find(AheadKey(sprite, pixelWidth, pixelHeight)); ahead != ahead_.end()) {
            // Waits if the picture is still being painted. A future gives its value once, so the
            // entry goes, and a later Paint of the same sprite starts afresh.
            Picture picture = ahead->second.get();
            ahead_.erase(ahead);
            return picture;
        }
    }
    return PaintOrLoad(it->second, sameEveryRun_.count(sprite.kind) != 0, sprite, pixelWidth, pixelHeight);
}

void SpriteRegistry::PaintAhead(const std::vector<Request>& requests) const {
    // Asked again for pictures already on their way (a frame's pictures asked before its labels
    // were laid out, then with the frame), the painting goes on as it is.
    if (!ahead_.empty() && std::all_of(requests.begin(), requests.end(), [this](const Request& r) {
            // Requests that cannot be painted never get into ahead_, so they count as settled
            // here; otherwise one of them would restart the painting on each call.
            return painters_.count(r.sprite.kind) == 0 || r.pixelWidth <= 0 || r.pixelHeight <= 0 ||
                   ahead_.count(AheadKey(r.sprite, r.pixelWidth, r.pixelHeight)) != 0;
        }))
        return;
    // The earlier batch is finished before its uncollected pictures are dropped, so this call can
    // block for as long as that takes.
    for (std::thread& t : painting_)
        t.join();
    painting_.clear();
    ahead_.clear();
    struct Job {
        Painter painter;
        bool kept;
        Sprite sprite;
        int width, height;
        std::promise<Picture> result;
    };
    std::vector<std::shared_ptr<Job>> jobs;
    for (const Request& r : requests) {
        auto it = painters_.find(r.sprite.kind);
        if (it == painters_.end() || r.pixelWidth <= 0 || r.pixelHeight <= 0)
            continue;
        std::string key = AheadKey(r.sprite, r.pixelWidth, r.pixelHeight);
        if (ahead_.count(key) != 0)
            continue;
        auto job = std::make_shared<Job>(Job{
            it->second, sameEveryRun_.count(r.sprite.kind) != 0, r.sprite, r.pixelWidth, r.pixelHeight, {}});
        ahead_.emplace(std::move(key), job->result.get_future());
        jobs.push_back(std::move(job));
    }
    if (jobs.empty())
        return;
    // Largest area first, so that a big picture is not started last and waited for alone; equal
    // areas keep the order of the requests.
    std::stable_sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
        return static_cast<long>(a->width) * a->height > static_cast<long>(b->width) * b->height;
    });
    // hardware_concurrency may give 0, which counts as 1. Three jobs on 16 cores get 3 threads,
    // twenty jobs get 8.
    const unsigned threads = std::min({kMaxPainters, std::max(1u, std::thread::hardware_concurrency()),
                                       static_cast<unsigned>(jobs.size())});
    // Each thread takes the next job left, so the largest picture has a thread to itself.
    auto next = std::make_shared<std::atomic<size_t>>(0);
    auto work = [jobs, next] {
        for (size_t i; (i = next->fetch_add(1)) < jobs.size();) {
            Job& job = *jobs[i];
            try {
                job.result.set_value(PaintOrLoad(job.painter, job.kept, job.sprite, job.width, job.height));
            } catch (...) {
                // An exception leaving a thread would end the program; kept in the promise, it is
                // thrown again in Paint, at get().
                job.result.set_exception(std::current_exception());
            }
        }
    };
    for (unsigned t = 0; t < threads; ++t) {
        try {
            painting_.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: what is left is painted here
        }
    }
    // One started thread is enough to empty the queue, so the caller paints only when none could
    // be started.
    if (painting_.empty())
        work();
}

std::vector<DrawOp> SpriteRegistry::Compose(const Sprite& sprite) const {
    auto it = composers_.find(sprite.kind);
    if (it == composers_.end())
        return {};
    return it->second(sprite.index);
}

}  // namespace engine
