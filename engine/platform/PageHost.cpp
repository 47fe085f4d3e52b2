#include "engine/platform/PageHost.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <array>

#include "engine/core/World.h"

namespace engine {
namespace {

class PageHost : public HostApp {
public:
    void call(std::string_view method, const std::string* argument) override;
    std::optional<std::string> platformName() override;
    std::optional<bool> enableAD() override;
};

EM_JS(void, pageCall, (const char* method, const char* argument), {
    try {
        var host = window.bendrunnerHost;
        if (host && typeof host.call === 'function')
            host.call(UTF8ToString(method), argument ? UTF8ToString(argument) : undefined);
    } catch (e) {
        // A host call never fails towards the game.
    }
});

// The string field's UTF-8 length (what did not fit is cut), or -1 when it is no string.
EM_JS(int, pagePlatformName, (char* out, int room), {
    try {
        var host = window.bendrunnerHost;
        var v = host ? host.platformName : undefined;
        if (typeof v !== 'string') return -1;
        return stringToUTF8(v, out, room);
    } catch (e) {
        return -1;
    }
});

// 1 or 0 for a boolean field, -1 otherwise.
EM_JS(int, pageEnableAD, (), {
    try {
        var host = window.bendrunnerHost;
        var v = host ? host.EnableAD : undefined;
        return typeof v === 'boolean' ? (v ? 1 : 0) : -1;
    } catch (e) {
        return -1;
    }
});

void PageHost::call(std::string_view method, const std::string* argument) {
    const std::string name(method);
    pageCall(name.c_str(), argument ? argument->c_str() : nullptr);
}

std::optional<std::string> PageHost::platformName() {
    std::array<char, 64> text{};  // the names the game knows are short; a longer one is unknown anyway
    const int length = pagePlatformName(text.data(), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    return std::string(text.data(), static_cast<size_t>(length));
}

std::optional<bool> PageHost::enableAD() {
    const int value = pageEnableAD();
    if (value < 0) return std::nullopt;
    return value == 1;
}

}  // namespace

std::unique_ptr<HostApp> makePageHost() { return std::make_unique<PageHost>(); }

}  // namespace engine

// The page's way in (web/phone.js). Strings are the page's, copied here.
extern "C" {

EMSCRIPTEN_KEEPALIVE void bendrunner_post(const char* object, const char* operation, const char* text) {
    engine::Host::post({object ? object : "", operation ? operation : "", text ? text : ""});
}

// The page hidden (0) or shown (1). The browser runs no frame while the page is hidden, so
// the report is handed over now, between two frames, rather than at a next frame that
// would come only after the return: the run pauses and the sound stops at once.
EMSCRIPTEN_KEEPALIVE void bendrunner_lifecycle(int inFront) {
    if (inFront) engine::Host::postForeground();
    else engine::Host::postBackground();
    if (engine::World::exists()) engine::Host::deliver();
}

}

#else

namespace engine {
std::unique_ptr<HostApp> makePageHost() { return nullptr; }
}  // namespace engine

#endif
