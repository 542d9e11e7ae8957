#include "engine/core/Application.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "engine/core/Director.h"

namespace engine {

namespace {

Application* g_app = nullptr;

std::function<std::string()>& languageSource() {
    static std::function<std::string()> s;
    return s;
}

std::string codeFromLocale(const char* value) {
    if (!value) return {};
    const std::string v(value);
    // The "C" and "POSIX" locales say nothing about a language.
    if (v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0) return {};
    std::string code;
    for (const char* p = value; *p && code.size() < 2; ++p) {
        if (!std::isalpha(static_cast<unsigned char>(*p))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    return code.size() == 2 ? code : std::string();
}

} // namespace

Application::Application() {
    if (g_app) std::fprintf(stderr, "Application: a second instance replaces the first\n");
    g_app = this;
}

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() {
    return g_app;
}

std::string Application::getCurrentLanguageCode() {
    if (languageSource()) {
        std::string code = languageSource()();
        return code.empty() ? "en" : code;
    }
    // The locale variables in the order of their precedence: the first one that is set
    // decides, even when it says "C" (which names no language).
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string code = codeFromLocale(value);
        return code.empty() ? "en" : code;
    }
    return "en";
}

std::function<std::string()> Application::installLanguageSource(std::function<std::string()> source) {
    return std::exchange(languageSource(), std::move(source));
}

bool Application::run() {
    return applicationDidFinishLaunching();
}

void Application::setAnimationInterval(double interval) {
    Director::getInstance()->setAnimationInterval(interval);
}

} // namespace engine
