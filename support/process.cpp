/*
 * Starts a program with fork and execv, sends its output to two files in a temporary directory and
 * polls for its end. Wait records how the child ended and sets m_done; from then on its pid is
 * neither signalled nor waited for, since the system may give it to another process. With files in
 * place of pipes, the child cannot block on a full pipe. The temporary directories are kept in one
 * list under a mutex, which an exit handler walks.
 */
#include "support/process.h"

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The folders this process made, removed when it exits; a forked child that
// exits removes nothing of its parent's.
std::mutex tempDirsLock;
std::vector<std::string>* tempDirs = nullptr;
pid_t tempDirsOwner = 0;
constexpr int OPEN_FDS_FOR_WALK = 16;

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*) {
    // FTW_DEPTH visits a directory after its contents and marks it FTW_DP, so rmdir finds it
    // empty.
    return type == FTW_DP ? rmdir(path) : unlink(path);
}

// Removes a folder and what it holds, without following symbolic links (the
// game's data/ link is removed, never what it points to).
void RemoveTree(const std::string& path) { nftw(path.c_str(), RemoveEntry, OPEN_FDS_FOR_WALK, FTW_DEPTH | FTW_PHYS); }

void RemoveTempDirs() {
    std::lock_guard<std::mutex> hold(tempDirsLock);
    if (!tempDirs || getpid() != tempDirsOwner) return;
    for (const std::string& dir : *tempDirs) RemoveTree(dir);
}

}  // namespace

std::string MakeTempDir() {
    char tmpl[] = "/tmp/fuzebrix-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the template must be a writable array. On
    // failure the caller gets an empty string.
    char* dir = mkdtemp(tmpl);
    if (!dir) return std::string();
    std::lock_guard<std::mutex> hold(tempDirsLock);
    if (!tempDirs) {
        tempDirs = new std::vector<std::string>();  // kept to the end: the exit handler reads it
        tempDirsOwner = getpid();
        std::atexit(RemoveTempDirs);
    }
    tempDirs->push_back(dir);
    return std::string(dir);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

ChildProcess::ChildProcess(const std::string& program, const std::string& workdir,
                           const std::vector<std::string>& env, const std::vector<std::string>& args) {
    std::string dir = MakeTempDir();
    // These pointers borrow the strings of program and args, which stay alive until execv has
    // copied them.
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    m_outPath = dir + "/stdout";
    m_errPath = dir + "/stderr";
    pid_t pid = fork();
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(m_outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // _exit skips the exit handlers and stream buffers inherited from the parent. The
        // directory changes before execv, so a relative program path is looked up from workdir.
        if (chdir(workdir.c_str()) != 0) _exit(127);
        for (const std::string& e : env) {
            // Splits at the first '=' only: "A=b=c" sets A to "b=c".
            size_t eq = e.find('=');
            if (eq == std::string::npos) {
                unsetenv(e.c_str());
            } else {
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
            }
        }
        // execv returns only when it fails, so the next line means the program could not be
        // started.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    m_pid = pid;
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0 && !m_done) {
        // SIGKILL cannot be caught or ignored, so the blocking waitpid that follows gets its
        // answer and leaves no zombie.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool ChildProcess::Wait(double seconds) {
    if (m_done) return true;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child runs. Asking before looking at the clock lets Wait(0)
        // still notice a child that has ended.
        pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_done = true;
            if (WIFEXITED(status)) {
                m_exitCode = WEXITSTATUS(status);
            } else {
                m_signalled = true;
            }
            return true;
        }
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ChildProcess::Signal(int sig) {
    // After a failed fork m_pid is -1, and kill(-1) would signal every process this user may
    // signal.
    if (m_pid > 0 && !m_done) kill(m_pid, sig);
}

std::string ChildProcess::Stdout() const { return ReadFile(m_outPath); }
std::string ChildProcess::Stderr() const { return ReadFile(m_errPath); }
