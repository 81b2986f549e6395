/*
 * Pins two results of WebUrl: which host strings count as loopback, and what a parsed URL shows in
 * the log. Text without a scheme must give no URL at all.
 */
#include <gtest/gtest.h>

#include "engine/web/WebUrl.h"

using engine::WebUrl;

TEST(WebUrlTest, LoopbackHostsAreOnlyTheLiteralLoopbackForms) {
    const struct {
        const char* host;
        bool loopback;
    } cases[] = {
        {"127.0.0.1", true},        {"127.255.255.254", true}, {"localhost", true},     {"LocalHost", true},
        {"[::1]", true},            {"128.0.0.1", false},      {"127.0.0", false},      {"127.0.0.1.2", false},
        {"127.0.0.256", false},     {"0x7f.0.0.1", false},     {"1270.0.0.1", false},   {"127.0.0.1.example.com", false},
        {"localhost.example", false}, {"[::ffff:127.0.0.1]", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WebUrl::isLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(WebUrlTest, LogFormKeepsHostAndPathButDropsQueryFragmentAndUserInfo) {
    auto u = WebUrl::parse("https://user:pw@Example.COM:8443/a/b.json?auth=KEY#frag");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme, "https");
    EXPECT_EQ(u->forLog(), "example.com:8443/a/b.json");
    EXPECT_FALSE(WebUrl::parse("no scheme here"));
}
