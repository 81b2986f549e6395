/*
 * Checks command-line parsing for the cloud server: defaults, a full set of flags, refused
 * arguments and the test for loopback hosts. The parsing cases go through a local helper that
 * builds an argv, and a refusal shows as an empty optional.
 */
#include <gtest/gtest.h>

#include <vector>

#include "server/ServerOptions.h"

namespace {

using cloud::ServerOptions;

// Takes the list by value so it can put a program name in front, where argv[0] belongs. The error
// text is dropped.
std::optional<ServerOptions> parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quillamo-cloud");
    std::string error;
    return ServerOptions::parse(static_cast<int>(args.size()), args.data(), &error);
}

TEST(ServerOptions, DefaultsAndFlags) {
    const auto d = parse({});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->host, "127.0.0.1");
    EXPECT_EQ(d->port, ServerOptions::kDefaultPort);
    EXPECT_FALSE(d->devIdentity);

    const auto o = parse({"--port", "0", "--data", "/tmp/d", "--static", "/tmp/s", "--host", "0.0.0.0", "--key-file",
                          "/tmp/k", "--dev-identity", "--max-body-mb", "4", "--quota-mb", "64", "--client-connections", "3",
                          "--trusted-proxy", "10.0.0.2", "--request-seconds", "5"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->port, 0);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->staticDir, "/tmp/s");
    EXPECT_EQ(o->host, "0.0.0.0");
    EXPECT_EQ(o->keyFile, "/tmp/k");
    EXPECT_TRUE(o->devIdentity);
    // Megabyte flags are stored as bytes: 4 becomes 4 x 1,048,576 = 4,194,304.
    EXPECT_EQ(o->maxBodyBytes, 4u << 20);
    EXPECT_EQ(o->quotaBytes, 64u << 20);
    EXPECT_EQ(o->connectionsPerClient, 3);
    EXPECT_EQ(o->trustedProxy, "10.0.0.2");
    EXPECT_EQ(o->requestSeconds, 5);
}

TEST(ServerOptions, BadArgumentsAreRefused) {
    // Covers a missing value, a port above 65535, trailing letters, zero limits, an empty path and
    // an unknown flag.
    const std::vector<std::vector<const char*>> cases = {
        {"--port"}, {"--port", "70000"}, {"--port", "12ab"}, {"--max-body-mb", "0"}, {"--data", ""}, {"--verbose"},
        {"--quota-mb", "0"}, {"--client-connections", "0"}, {"--trusted-proxy"},
        {"--smtp-url", "smtps://mail.example.com"},  // without a sender
    };
    for (const auto& c : cases) EXPECT_FALSE(parse(c)) << c[0];
}

TEST(ServerOptions, LoopbackHosts) {
    for (const char* h : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) EXPECT_TRUE(ServerOptions::isLoopback(h)) << h;
    for (const char* h : {"0.0.0.0", "192.168.1.4", "::", "example.com"}) EXPECT_FALSE(ServerOptions::isLoopback(h)) << h;
}

}  // namespace
