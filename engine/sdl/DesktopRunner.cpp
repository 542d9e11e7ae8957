/*
 * Runs the application's whole life on the desktop, from opening SDL to closing it. run() tries a
 * window and falls back to an off-screen surface; either way renderer_ ends up pointing at the
 * drawing object that the rest uses. It then connects text measuring, sound, folders and view,
 * launches the application and loops: hook, events, time step, drawing, screenshot, presenting,
 * waiting. Events reach the application as touches, keys, text and background or foreground calls,
 * with a few flags keeping those calls paired. Teardown drops the scenes first and SDL last, since
 * each layer uses the one below it.
 */
#include "engine/sdl/DesktopRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

namespace {
// Takes the draw commands of a frame that is not shown and draws nothing.
class UnseenFrames : public Renderer {
  public:
    void drawQuad(const QuadCommand&) override {}
    void drawSolidRect(const AffineTransform&, const Rect&, Color4B) override {}
    void drawGradientRect(const AffineTransform&, const Rect&, Color4B, Color4B, Vec2) override {}
    void drawText(const TextCommand&) override {}
    void drawProgress(const ProgressCommand&) override {}
    void drawSegment(const AffineTransform&, Vec2, Vec2, float, Color4F) override {}
    void drawPolygon(const AffineTransform&, std::span<const Vec2>, Color4F, float, Color4F) override {}
    void drawDot(const AffineTransform&, Vec2, float, Color4F) override {}
    void beginStencil(float, bool) override {}
    void endStencilMask() override {}
    void endStencil() override {}

  protected:
    void onScissorChanged(const ScissorState&) override {}
};

// A variable that is set but empty counts as not set, so DISPLAY="" does not ask for a window.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
} // namespace

DesktopRunner::DesktopRunner(DesktopOptions options, std::string title)
    : options_(std::move(options)), title_(std::move(title)) {}

// Covers the early returns of run(), which leave SDL started. After a full run everything is
// already null and this does nothing.
DesktopRunner::~DesktopRunner() {
    closeVideo();
}

bool DesktopRunner::wantsHeadless(const DesktopOptions& options) {
    if (options.headless) return true;
    // One of the three is enough to try a window. Whether it really opens is settled in
    // openWindow().
    return !envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY");
}

// Each failure undoes what was opened so far, down to the video subsystem, so that run() can carry
// on with openOffscreen() as if no window had been tried.
bool DesktopRunner::openWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "desktop: cannot open the display (%s); running headless\n", SDL_GetError());
        return false;
    }
    // When the display named in the environment cannot be reached, SDL settles on
    // a driver without a screen; unless that was asked for, our own off-screen
    // surface does the same job and keeps the screenshot path.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::string_view d = driver ? driver : "";
    // With SDL_VIDEODRIVER=dummy, d equals asked, so the window code goes on under that driver.
    if ((d == "offscreen" || d == "dummy") && !(asked && d == asked)) {
        std::fprintf(stderr, "desktop: no display can be reached; running headless\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    int w = int(options_.frame.width), h = int(options_.frame.height);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_SHOWN);
    if (!window_) {
        std::fprintf(stderr, "desktop: cannot open a window (%s); running headless\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Vsync paces the first choice. The software renderer is asked for without it, and the delay
    // at the end of the frame loop paces that one.
    windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!windowRenderer_) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!windowRenderer_) {
        std::fprintf(stderr, "desktop: cannot draw in the window (%s); running headless\n", SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    int pw = 0, ph = 0;
    // Drawing is sized by the renderer's output in pixels; the window size stands in when SDL
    // cannot tell.
    if (SDL_GetRendererOutputSize(windowRenderer_, &pw, &ph) != 0 || pw <= 0 || ph <= 0) {
        pw = w;
        ph = h;
    }
    windowDrawing_ = std::make_unique<SdlRenderer>(windowRenderer_, pw, ph);
    renderer_ = windowDrawing_.get();
    SDL_RendererInfo info{};
    // info starts zeroed, so if this call fails the name is null and prints as "?".
    SDL_GetRendererInfo(windowRenderer_, &info);
    const char* video = SDL_GetCurrentVideoDriver();
    std::printf("desktop: drawing in a %dx%d window (%s video, %s renderer)\n", w, h, video ? video : "?",
                info.name ? info.name : "?");
    // Text input is switched on only while a field is being edited.
    SDL_StopTextInput();
    textInputOn_ = false;
    return true;
}

// On failure renderer_ stays null and run() gives up with status 1, as there is nothing further to
// fall back to.
bool DesktopRunner::openOffscreen() {
    int w = int(options_.frame.width), h = int(options_.frame.height);
    offscreen_ = std::make_unique<SdlOffscreenTarget>(w, h);
    if (!offscreen_->isValid()) return false;
    renderer_ = offscreen_->renderer();
    std::printf("desktop: drawing headless on a %dx%d off-screen surface\n", w, h);
    return true;
}

// The order matters: drawing objects go before the SDL renderer, the renderer before its window,
// and SDL_Quit comes last. Each pointer is cleared, so a second call is harmless.
void DesktopRunner::closeVideo() {
    renderer_ = nullptr;
    offscreen_.reset();
    windowDrawing_.reset(); // its textures belong to the SDL renderer
    if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
    windowRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

int DesktopRunner::run(Application& app) {
    app_ = &app;
    // Events only at first: video is added for a window, audio by the sound back end.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "desktop: SDL does not start (%s)\n", SDL_GetError());
        return 1;
    }
    // Set at once, so that closeVideo() shuts SDL down even if opening the video fails below.
    sdlStarted_ = true;
    headless_ = wantsHeadless(options_);
    // A window that cannot be opened is not an error; the run just becomes headless.
    if (!headless_ && !openWindow()) headless_ = true;
    if (headless_ && !openOffscreen()) return 1;
    // Reached with neither a time nor a picture asked for, so nothing would end the run by itself.
    // Filling in both options here, before `timed` is worked out, turns the run into an ordinary
    // timed one with fixed steps.
    if (headless_ && options_.after < 0 && options_.screenshot.empty()) {
        if (!options_.headless && !options_.fallbackScreenshot.empty()) {
            // Nobody asked for a run without a window: show what it drew and end.
            options_.screenshot = options_.fallbackScreenshot;
            options_.after = options_.fallbackAfter;
            std::printf("desktop: no window, so a screenshot after %g s of game time, then the run ends "
                        "(--headless runs until stopped)\n",
                        options_.after);
        } else {
            std::printf("desktop: running headless until stopped: press Ctrl+C or send SIGTERM "
                        "(--after SECONDS ends it by itself)\n");
        }
    }

    // Output to a pipe or file is buffered, and a run may last long; without the flush these lines
    // would show late.
    std::fflush(stdout);
    // The hook below keeps this raw pointer, so it has to be removed before closeVideo() destroys
    // the renderer.
    SdlRenderer* renderer = renderer_;
    LabelTTF::installMeasureHook([renderer](std::string_view line, const std::string& font, float size) {
        return renderer->measureText(line, font, size);
    });

    // A headless run is for pictures and checks: it stays silent.
    if (!headless_) {
        audio_ = std::make_unique<SdlAudioBackend>();
        AudioEngine::installBackend(audio_.get());
    }

    // The folders are set before app.run(), so that files loaded during the launch already come
    // from them.
    FileUtils* files = FileUtils::getInstance();
    if (!options_.writableDir.empty()) files->setWritablePath(options_.writableDir);
    if (!options_.assetsDir.empty()) files->setAssetsRoot(options_.assetsDir);

    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    // A view that the director already has is kept and only resized.
    if (!view) {
        view = GLView::createWithFrameSize(title_, options_.frame);
        director->setOpenGLView(view);
    } else {
        view->setFrameSize(options_.frame);
    }
    director->setRenderer(renderer);

    int status = 0;
    // A screenshot without a time gets limit 0 and is taken on the first frame; a time without a
    // screenshot just ends the run there.
    const bool timed = options_.after >= 0 || !options_.screenshot.empty();
    const double limit = options_.after >= 0 ? options_.after : 0;
    const bool fixedStep = headless_ && timed;
    UnseenFrames unseen;

    // A failed launch skips the loop but still goes through the teardown below.
    if (!app.run()) {
        std::fprintf(stderr, "desktop: the application did not launch\n");
        status = 1;
    } else {
        describeLaunch();
        enterForeground(); // a phone resumes the app right after launching it
        // Having no scene means "ended" only once there has been one. This flag keeps an
        // application that has not shown its first scene yet from being taken for finished.
        bool hadScene = director->getRunningScene() || director->getNextScene();
        double elapsed = 0;
        std::uint64_t last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        for (;;) {
            std::uint64_t frameStart = SDL_GetPerformanceCounter();
            if (frameHook_) frameHook_(elapsed);
            // A quit leaves before this frame is stepped or drawn. The status stays 0, even if a
            // screenshot was still to come.
            if (!pollEvents(view)) break;
            float dt = 0;
            // The first frame takes no time, so the launch is not counted and a screenshot at 0
            // shows the starting state.
            if (frames_ > 0) {
                if (fixedStep) {
                    dt = float(kFixedStep);
                } else {
                    dt = float(double(frameStart - last) / freq);
                    // Written as a negation so that NaN is caught as well as a negative step.
                    if (!(dt >= 0)) dt = 0;
                    // After a stall of 2 s the game moves on by 0.1 s only: it falls behind the
                    // clock instead of leaping ahead.
                    if (dt > kMaxFrameTime) dt = kMaxFrameTime;
                }
            }
            last = frameStart;
            elapsed += dt;
            // The app may change the design resolution at any time.
            if (GLView* v = director->getOpenGLView()) {
                // Fetched anew for each frame, as the view may have been replaced; the next
                // pollEvents() converts the mouse position with it.
                view = v;
                renderer->fitToView(*view);
            }
            // A headless timed run shows nobody its frames: only the one it saves is drawn (the
            // others are still visited, as a drawn frame would be).
            const bool seen = !fixedStep || (!options_.screenshot.empty() && elapsed + 1e-9 >= limit);
            // With a screenshot after 1 s, a headless run passes 60 frames to UnseenFrames and
            // draws the 61st, since the first adds no time. The 1e-9 absorbs rounding in the
            // summed steps. The same test decides `due` below, so the frame that is saved is one
            // that was drawn.
            if (seen) {
                director->setRenderer(renderer);
                renderer->beginFrame();
            } else {
                director->setRenderer(&unseen);
            }
            director->mainLoop(dt);
            if (seen) renderer->endFrame();
            ++frames_;

            // Looked at again after mainLoop(), because the first scene may have been set during
            // this frame.
            hadScene = hadScene || director->getRunningScene() || director->getNextScene();
            if (hadScene && !director->getRunningScene() && !director->getNextScene()) { // end() ran
                if (!options_.screenshot.empty()) {
                    std::fprintf(stderr, "desktop: the run ended before the screenshot was due\n");
                    status = 1;
                }
                break;
            }
            bool due = timed && elapsed + 1e-9 >= limit;
            if (due && !options_.screenshot.empty()) {
                // Saved before presenting, because SDL does not promise that the drawn picture
                // survives SDL_RenderPresent.
                if (renderer->saveScreenshot(options_.screenshot)) {
                    std::printf("desktop: screenshot at %.2f s saved to %s\n", elapsed,
                                options_.screenshot.c_str());
                    std::fflush(stdout);
                } else {
                    std::fprintf(stderr, "desktop: cannot save the screenshot to %s\n",
                                 options_.screenshot.c_str());
                    status = 1;
                }
            }
            if (window_) SDL_RenderPresent(windowRenderer_);
            // Comes after presenting, so a window still shows its last frame.
            if (due) break;

            if (!fixedStep) {
                // Keep to the animation interval where vsync does not (software renderers, headless).
                double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
                // Time spent waiting for vsync is part of `spent`, so the two waits do not add up.
                // With an interval of 16.7 ms and 5 ms spent, 11.7 ms remain and SDL_Delay gets
                // 11; less than a millisecond is not waited for.
                double wait = director->getAnimationInterval() - spent;
                if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
            }
        }
    }

    // Tear the scenes down while the sound and the renderer still exist.
    director->reset();
    // Releases what the pool still holds while the renderer is there, in case those objects own
    // textures or sounds.
    AutoreleasePool::drainCurrent();
    // Drops the lambda that holds the renderer pointer before closeVideo() frees the renderer.
    LabelTTF::installMeasureHook({});
    if (audio_) {
        // The engine has to let go of the back end before it is destroyed, or it would keep a
        // dangling pointer.
        AudioEngine::installBackend(nullptr);
        audio_.reset();
    }
    // Needs SDL still running, so it comes before closeVideo().
    if (textInputOn_) SDL_StopTextInput();
    textInputOn_ = false;
    closeVideo();
    app_ = nullptr;
    return status;
}

// Called after the launch, so the values printed are those the application has set up. Without a
// view it prints nothing.
void DesktopRunner::describeLaunch() const {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) return;
    const Size design = view->getDesignResolutionSize();
    std::string paths;
    for (const std::string& p : FileUtils::getInstance()->getSearchPaths())
        paths += (paths.empty() ? "" : ", ") + p;
    std::printf("desktop: \"%s\" launched on a %gx%g frame: design resolution %gx%g, content scale %g, "
                "search paths: %s\n",
                view->getViewName().c_str(), double(view->getFrameSize().width),
                double(view->getFrameSize().height), double(design.width), double(design.height),
                double(director->getContentScaleFactor()), paths.empty() ? "none" : paths.c_str());
    std::fflush(stdout);
}

Vec2 DesktopRunner::toWorld(GLView* view, int x, int y) const {
    float fx = float(x), fy = float(y);
    if (window_) {
        // Window coordinates are in window units; the frame is in pixels.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            // In a window 270 units wide showing a frame of 540 pixels, x = 100 becomes 200.
            fx = fx * options_.frame.width / float(ww);
            fy = fy * options_.frame.height / float(wh);
        }
    }
    // SDL counts y downwards from the top. Without a view only that is turned round: y = 10 in a
    // frame 960 high gives 950.
    return view ? view->convertFromFramePixels(Vec2(fx, fy)) : Vec2(fx, options_.frame.height - fy);
}

// Compares the wanted state with the one last set and calls SDL only on a change. textInputOn_ has
// to mirror SDL's state, so other code should not switch text input behind its back.
void DesktopRunner::syncTextInput() {
    if (!window_) return;
    bool want = IMEDispatcher::getInstance()->hasAttachedDelegate();
    if (want == textInputOn_) return;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    textInputOn_ = want;
}

bool DesktopRunner::pollEvents(GLView* view) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    IMEDispatcher* ime = IMEDispatcher::getInstance();
    // Also done before the first event, since a field may have been attached or detached while the
    // last frame ran.
    syncTextInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Runs while the scenes still exist, as the teardown comes only after the loop. SDL
            // also reports Ctrl+C and SIGTERM as this event, which is how a headless run gets
            // here. Events still queued behind it are not handled.
            if (closeHandler_) closeHandler_();
            return false;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The flag allows one touch at a time, so a second press without a release cannot
            // begin touch 0 twice. Other buttons are ignored.
            if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                dispatcher->dispatchTouchBegan(0, toWorld(view, e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moving the mouse with no button held is not a touch.
            if (mouseDown_) dispatcher->dispatchTouchMoved(0, toWorld(view, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // If going to the background has cancelled the touch, mouseDown_ is already false and
            // the late release is dropped.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                dispatcher->dispatchTouchEnded(0, toWorld(view, e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                // Holding the key down counts as one press. The back key goes to the dispatcher
                // even while a field is being edited.
                if (!e.key.repeat) dispatcher->dispatchKeyPressed(KeyCode::BACK);
            } else if (ime->hasAttachedDelegate()) {
                // Repeats are let through here, so holding Backspace keeps deleting. Typed
                // characters arrive as SDL_TEXTINPUT instead.
                if (e.key.keysym.sym == SDLK_BACKSPACE) ime->deleteBackward();
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) ime->sendReturn();
            }
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                dispatcher->dispatchKeyReleased(KeyCode::BACK);
            break;
        case SDL_TEXTINPUT:
            ime->insertText(e.text.text);
            break;
        default:
            break;
        }
        // A handler may have attached or detached a field.
        syncTextInput();
    }
    return true;
}

// One change can bring several of these events, as when minimising also loses the focus. The
// foreground_ flag in the two methods called here reduces them to a single call to the
// application.
void DesktopRunner::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        enterForeground();
        break;
    default:
        break;
    }
}

// Does nothing when already in the background or when no application is running, so background and
// foreground calls alternate.
void DesktopRunner::enterBackground() {
    if (!foreground_ || !app_) return;
    foreground_ = false;
    // A finger cannot stay on a screen that went away.
    if (mouseDown_) {
        mouseDown_ = false;
        Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    }
    // Told last, so the application goes to the background with no touch still open.
    app_->applicationDidEnterBackground();
}

void DesktopRunner::enterForeground() {
    // foreground_ starts false, so the direct call from run() gets through; the shown and focus
    // events of a new window then find it true and do nothing.
    if (foreground_ || !app_) return;
    foreground_ = true;
    app_->applicationWillEnterForeground();
}

} // namespace engine
