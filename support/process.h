// Runs the real executable as a child process for end-to-end tests.
#pragma once
#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts `program` with `args` in `workdir` with standard input from
    // /dev/null and standard output and error captured. `env` entries
    // ("NAME=value", or "NAME" alone to remove a variable) change the
    // inherited environment.
    ChildProcess(const std::string& program, const std::string& workdir,
                 const std::vector<std::string>& env = {}, const std::vector<std::string>& args = {});
    ~ChildProcess();

    bool started() const { return m_pid > 0; }
    int pid() const { return m_pid; }
    // Waits up to `seconds`; returns true when the process ended.
    bool Wait(double seconds);
    void Signal(int sig);
    // Exit code 0..255, or -1 when it was ended by a signal or still runs.
    int exitCode() const { return m_exitCode; }
    bool signalled() const { return m_signalled; }
    std::string Stdout() const;
    std::string Stderr() const;

private:
    int m_pid = -1;
    int m_exitCode = -1;
    bool m_signalled = false;
    bool m_done = false;
    std::string m_outPath, m_errPath;
};

// A fresh empty directory under the system's temporary directory, removed
// with all it holds when the process exits normally.
std::string MakeTempDir();
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
