#pragma once
// One run of the real quillamo program from a test: its own environment on
// top of the test's, its output into a file, and a bound on how long it may
// take (a run that hangs is killed and reported).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

struct AppRun {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;  // -1 unless the program exited by itself
};

// Starts the program with `env` over the test's environment, its output into
// `logFile`; the process id, or -1 when it could not start.
inline pid_t spawnProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                          const std::string& logFile) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq && env.count(std::string(static_cast<const char*>(*e), eq))) continue;
        envText.emplace_back(*e);
    }
    for (const auto& [key, value] : env) envText.push_back(key + "=" + value);
    std::vector<std::string> argText = args;
    std::vector<char*> argv, envp;
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// Runs it to its end, for at most `seconds` of real time; `whileRunning` is
// called every few milliseconds meanwhile (a test answering the run from outside).
inline AppRun runProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                         const std::string& logFile, double seconds, const std::function<void()>& whileRunning = {}) {
    AppRun run;
    const pid_t pid = spawnProgram(args, env, logFile);
    if (pid < 0) return run;
    run.started = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.timedOut = true;
            return run;
        }
        if (whileRunning) whileRunning();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

}  // namespace testing_support
