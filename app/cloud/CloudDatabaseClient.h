#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"

// A small client for a hosted realtime JSON database over its REST
// interface: put, read, patch and delete the JSON stored at a path. Each
// operation is a routine the caller starts on a host component; callbacks
// run on the main thread, and a missing one is skipped. No retry.
//
// The address is the form the database expects: the base address, "/", the
// path with every segment escaped, then ".json?auth=" and the secret. The
// secret is never logged, and neither is any address with its query.
class CloudDatabaseClient {
public:
    using OnText = std::function<void(const std::string&)>;
    using OnDone = std::function<void()>;
    // Bounds a request the network never answers.
    static constexpr double kTimeoutSeconds = 30;

    // The settings: QUILLAMO_RTDB_URL (default: the cloud host's "/rtdb"), and
    // QUILLAMO_RTDB_SECRET (default empty). Setters override them ("" clears).
    static std::string server_database_url();
    static std::string app_secret();
    static void setDatabaseUrl(const std::string& url);
    static void setSecret(const std::string& secret);

    // The request address for `path`; nullopt for a path with a "." or ".."
    // segment, which would leave the node it names.
    static std::optional<std::string> RequestUrl(const std::string& path);

    static engine::Routine PutData(std::string path, std::string jsonData, OnText onSuccess, OnText onError);
    static engine::Routine GetData(std::string path, OnText onSuccess, OnText onError);
    static engine::Routine DeleteData(std::string path, OnDone onSuccess, OnText onError);
    static engine::Routine PatchData(std::string path, std::string jsonData, OnText onSuccess, OnText onError);
};
