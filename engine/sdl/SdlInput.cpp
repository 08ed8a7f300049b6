/*
 * Routes each SDL event to the engine's static input classes: pointer and key events are queued on
 * EventSystem, typed text and field edits go to InputField, wheel steps to ScrollRect and dropped
 * files to GalleryPicker. What the window itself must do comes back as flags in Result, which the
 * caller carries out. Between calls the object remembers whether the mouse or a finger holds the
 * one pointer, which finger it is and the last canvas position. mouseDown_ and fingerDown_ are
 * never both set, because each kind of press is refused while the other is held.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/services/GalleryPicker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

SdlInput::Result SdlInput::Handle(const SDL_Event& e, const LetterboxMapping& mapping, float ppx, float ppy,
                                  int windowWidth, int windowHeight) {
    Result r;
    // Window coordinates become output pixels before the letterbox mapping: x = 100 with ppx = 2
    // is output pixel 200, which ToCanvas then converts.
    auto fromWindow = [&](float x, float y) { return mapping.ToCanvas({x * ppx, y * ppy}); };
    switch (e.type) {
        case SDL_QUIT:
            r.quit = true;
            break;
        case SDL_WINDOWEVENT:
            // SdlRenderer::DrawScene skips a frame equal to the last one unless forced, so events
            // that can leave the window's pixels stale are reported here.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                r.redraw = true;
            // A mouse that leaves the window hovers over nothing (a press in progress keeps its gesture).
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && !mouseDown_ && !fingerDown_)
                EventSystem::QueuePointerLeft();
            break;
        case SDL_KEYDOWN:
            // The order of the tests matters: the first match takes the key, and a held F11,
            // Escape or letter falls through to the last switch, where it does nothing.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                r.toggleFullScreen = true;
            } else if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                       !e.key.repeat) {
                EventSystem::QueueBackKey();
            } else if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z && !e.key.repeat &&
                       !InputField::focused) {
                // The key symbol ignores Shift, so the queued letter is lower case: SDLK_c is
                // SDLK_a + 2 and gives 'c'. With a field focused, letters arrive through
                // SDL_TEXTINPUT instead.
                EventSystem::QueueKey(static_cast<char>('a' + (e.key.keysym.sym - SDLK_a)));
            } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                // No repeat check, so holding the key keeps deleting.
                InputField::Backspace();
            } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                if (InputField::focused)
                    InputField::Submit();
                else if (!e.key.repeat)
                    EventSystem::QueueKey(EventSystem::kEnter);
            } else if (!InputField::focused) {
                // The arrows and the page keys repeat while held; Space does not.
                switch (e.key.keysym.sym) {
                    case SDLK_LEFT:
                        EventSystem::QueueKey(EventSystem::kLeft);
                        break;
                    case SDLK_RIGHT:
                        EventSystem::QueueKey(EventSystem::kRight);
                        break;
                    case SDLK_UP:
                        EventSystem::QueueKey(EventSystem::kUp);
                        break;
                    case SDLK_DOWN:
                        EventSystem::QueueKey(EventSystem::kDown);
                        break;
                    case SDLK_PAGEUP:
                        EventSystem::QueueKey(EventSystem::kPageUp);
                        break;
                    case SDLK_PAGEDOWN:
                        EventSystem::QueueKey(EventSystem::kPageDown);
                        break;
                    case SDLK_HOME:
                        EventSystem::QueueKey(EventSystem::kHome);
                        break;
                    case SDLK_END:
                        EventSystem::QueueKey(EventSystem::kEnd);
                        break;
                    case SDLK_SPACE:
                        if (!e.key.repeat)
                            EventSystem::QueueKey(EventSystem::kSpace);
                        break;
                    // ? on its own key or as shifted / (the layouts differ).
                    case SDLK_QUESTION:
                        if (!e.key.repeat)
                            EventSystem::QueueKey('?');
                        break;
                    case SDLK_SLASH:
                        // On layouts where ? is a shifted key, SDL still reports the unshifted
                        // symbol, so the modifier has to be tested; KMOD_SHIFT matches either
                        // Shift key.
                        if (!e.key.repeat && (e.key.keysym.mod & KMOD_SHIFT))
                            EventSystem::QueueKey('?');
                        break;
                    default:
                        break;
                }
            }
            break;
        case SDL_TEXTINPUT:
            InputField::TypeText(e.text.text);
            break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                GalleryPicker::FileDropped(e.drop.file);
                // SDL allocates the path and leaves freeing it to the receiver, so the pointer is
                // dead once FileDropped has returned.
                SDL_free(e.drop.file);
            }
            r.redraw = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; taking them would count one
            // touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_)
                break;
            mouseDown_ = true;
            lastCanvas_ = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            EventSystem::QueuePointerDown(lastCanvas_, EventSystem::Source::Mouse);
            break;
        case SDL_MOUSEMOTION:
            // With no button down the mouse only hovers; while a finger drives the pointer it is left alone.
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_)
                break;
            lastCanvas_ = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (mouseDown_)
                EventSystem::QueuePointerMove(lastCanvas_);
            else
                EventSystem::QueuePointerHover(lastCanvas_);
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a press that was accepted gets a release: one refused because a finger was down
            // left mouseDown_ false, so its button-up is dropped too.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            lastCanvas_ = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            EventSystem::QueuePointerUp(lastCanvas_);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            int mx = 0, my = 0;
            // The wheel scrolls what lies under the mouse, so the position is asked for here, in
            // window coordinates like those of the button events.
            SDL_GetMouseState(&mx, &my);
            // A flipped wheel reports its direction reversed, so 1.5 becomes -1.5; preciseY keeps
            // the fractions of smooth wheels and touchpads.
            float dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            ScrollRect::Scroll(fromWindow(static_cast<float>(mx), static_cast<float>(my)), dy);
            break;
        }
        case SDL_FINGERDOWN:
            // With multi-touch off only the first finger down drives the pointer; with it on a new
            // finger takes the pointer over and the gesture of the one before ends where it was.
            if (mouseDown_ || (fingerDown_ && !Application::multiTouchEnabled))
                break;
            // This must come before lastCanvas_ is overwritten, as it still holds the earlier
            // finger's position. That finger's later motion and release no longer match finger_
            // and are ignored.
            if (fingerDown_)
                EventSystem::QueuePointerUp(lastCanvas_);
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            // Finger positions are fractions of the window: 0.5 in a window 800 wide is 400, and
            // from there the path is the mouse's.
            lastCanvas_ = fromWindow(e.tfinger.x * windowWidth, e.tfinger.y * windowHeight);
            EventSystem::QueuePointerDown(lastCanvas_);
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_)
                break;
            lastCanvas_ = fromWindow(e.tfinger.x * windowWidth, e.tfinger.y * windowHeight);
            EventSystem::QueuePointerMove(lastCanvas_);
            break;
        case SDL_FINGERUP:
            // Lifting another finger must not end the gesture of the one that holds the pointer.
            if (!fingerDown_ || e.tfinger.fingerId != finger_)
                break;
            fingerDown_ = false;
            lastCanvas_ = fromWindow(e.tfinger.x * windowWidth, e.tfinger.y * windowHeight);
            EventSystem::QueuePointerUp(lastCanvas_);
            break;
        default:
            break;
    }
    return r;
}

}  // namespace engine
