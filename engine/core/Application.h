#pragma once
// The application object: the platform calls these when launching and when
// the app goes to the background or comes back. One instance per process.
#include <functional>
#include <string>

namespace engine {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The live application, or null.
    static Application* getInstance();

    // Two-letter language code of the device ("en" when unknown). By default
    // from the locale (LC_ALL, LC_MESSAGES, LANG: the first set decides); a
    // host or a test sets its own source.
    static std::string getCurrentLanguageCode();
    // Answers the source it replaced; an empty one goes back to the locale.
    static std::function<std::string()> installLanguageSource(std::function<std::string()> source);

    // Runs the launch: calls applicationDidFinishLaunching.
    bool run();
    void setAnimationInterval(double interval);
};

} // namespace engine
