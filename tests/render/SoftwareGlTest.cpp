/*
 * Checks when app::SoftwareGlLikely reports software rendering: certain values of the two Mesa
 * variables force a yes, and other values must leave the answer as it is with both unset. That
 * baseline is taken on the running machine first, so the test holds with or without a hardware
 * driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/Windowed.h"

namespace {

// Sets an environment variable for the test's lifetime and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        // Copied at once, because a later setenv or unsetenv may invalidate getenv's pointer. An
        // unset variable leaves _old empty, so the destructor unsets it again, while one set to ""
        // comes back as "".
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Not a copy: the name must outlive this object, as the literals below do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(SoftwareGl, AskedForByMesaVariablesOrElseDecidedByTheMachine) {
    bool machine = false;
    {
        EnvVar a("LIBGL_ALWAYS_SOFTWARE", nullptr), b("GALLIUM_DRIVER", nullptr);
        machine = app::SoftwareGlLikely();
    }
    struct Case {
        const char* alwaysSoftware;
        const char* galliumDriver;
        bool expected;
    };
    const Case cases[] = {
        {"1", nullptr, true},
        {"true", nullptr, true},
        {nullptr, "llvmpipe", true},
        {nullptr, "softpipe", true},
        // "0" and an empty value ask for nothing; a hardware driver name neither.
        {"0", nullptr, machine},
        {"", nullptr, machine},
        {nullptr, "iris", machine},
    };
    for (const Case& c : cases) {
        EnvVar a("LIBGL_ALWAYS_SOFTWARE", c.alwaysSoftware), b("GALLIUM_DRIVER", c.galliumDriver);
        EXPECT_EQ(app::SoftwareGlLikely(), c.expected) << (c.alwaysSoftware ? c.alwaysSoftware : "-") << " / "
                                                       << (c.galliumDriver ? c.galliumDriver : "-");
    }
}

}  // namespace
