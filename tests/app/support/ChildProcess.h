#pragma once
// Runs a program as a child process for the front end's tests: its output
// (stdout and stderr together) read as it comes, waiting for a line, a signal
// at any moment, and its exit status. Also a one-shot command through the
// shell, and loading a PNG the run saved.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "engine/platform/Image.h"

extern char** environ;

namespace apptest {

struct CommandResult {
    int status = -1;    // the exit status, or -1 when the child did not exit by itself
    std::string output; // stdout and stderr
};

inline std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A shell command, to its end.
inline CommandResult runCommand(const std::string& command) {
    CommandResult r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class ChildProcess {
  public:
    // Starts `argv[0]` with the arguments in `workingDir`, the environment plus `extraEnv`
    // ("NAME=value" each).
    ChildProcess(const std::vector<std::string>& argv, const std::string& workingDir,
                 const std::vector<std::string>& extraEnv = {}) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e)
            env.emplace_back(*e);
        for (const std::string& e : extraEnv)
            env.push_back(e);
        std::vector<char*> args, envp;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (::posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        fd_ = fds[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (fd_ >= 0) ::close(fd_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }

    // Reads output until `marker` appears (true) or the time is up or the output ends (false).
    bool waitFor(const std::string& marker, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (output_.find(marker) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readSome(static_cast<int>(left.count()))) return false;
        }
        return true;
    }
    void signal(int sig) {
        if (pid_ > 0 && !exited_) ::kill(pid_, sig);
    }
    // Reads the rest of the output and waits for the end; the exit status, -1 for a signal.
    int wait() {
        while (readSome(-1)) {
        }
        if (pid_ <= 0) return -1;
        if (!exited_) {
            int raw = 0;
            if (::waitpid(pid_, &raw, 0) == pid_) {
                exited_ = true;
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
                signalled_ = WIFSIGNALED(raw);
            }
        }
        return status_;
    }
    bool wasSignalled() const { return signalled_; }

  private:
    // False at the end of the output or when nothing came within the time (-1: no limit).
    bool readSome(int milliseconds) {
        if (fd_ < 0) return false;
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, milliseconds);
        if (ready <= 0) return false;
        char buf[4096];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        output_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    bool exited_ = false;
    bool signalled_ = false;
    int status_ = -1;
    std::string output_;
};

struct Picture {
    engine::Ref<engine::Image> image;
    int width() const { return image ? image->getWidth() : 0; }
    int height() const { return image ? image->getHeight() : 0; }
    engine::Color4B at(int x, int y) const {
        const std::uint8_t* p =
            &image->getData()[(std::size_t(y) * std::size_t(width()) + std::size_t(x)) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
};

inline Picture loadPicture(const std::string& path) {
    Picture pic;
    pic.image = engine::Image::create();
    if (!pic.image->initWithImageFile(path)) pic.image.reset();
    return pic;
}

inline bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

} // namespace apptest
