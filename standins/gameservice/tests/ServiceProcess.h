#pragma once
// The service program with its own database, data folder and settings
// under one folder, on loopback ports it chose itself (read from the banner
// it prints first). Closing its input stops it; SIGTERM if it lingers.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

extern char** environ;

namespace gs {

class ServiceProcess {
public:
    // With operatorInput the process takes operator commands on its input.
    explicit ServiceProcess(const std::string& dir, bool operatorInput = false) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string db = dir + "/service.sqlite", data = dir + "/data", settings = dir + "/settings.json";
        const char* argv[] = {GS_SERVICE_EXE, "--database", db.c_str(), "--data", data.c_str(), "--settings",
                              settings.c_str(), "--stop-on-stdin-eof",
                              operatorInput ? "--operator-stdin" : nullptr, nullptr};
        if (posix_spawn(&m_pid, GS_SERVICE_EXE, &actions, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_input = in[1];
        readBanner(out[0]);
        close(out[0]);
    }
    ~ServiceProcess() {
        if (m_input >= 0) close(m_input);
        if (m_pid <= 0) return;
        int status = 0;
        for (int i = 0; i < 100 && waitpid(m_pid, &status, WNOHANG) == 0; ++i) usleep(20'000);
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, &status, 0);
        }
    }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    std::uint16_t port() const { return m_port; }
    std::uint16_t httpPort() const { return m_httpPort; }
    // One line of the operator's standard input.
    void command(const std::string& line) {
        const std::string text = line + "\n";
        if (m_input >= 0 && write(m_input, text.data(), text.size()) < 0) {
            // The service is gone: the caller's wait for its answer fails.
        }
    }
    // User plus system time of the service so far, in ms.
    double cpuMs() const {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i) fields >> skip; // state .. cmajflt
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    void readBanner(int fd) {
        std::string line;
        char c;
        pollfd p{fd, POLLIN, 0};
        while (line.size() < 200 && poll(&p, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
        std::istringstream words(line);
        std::string word, host;
        words >> word >> host >> m_port >> m_httpPort;
    }
    pid_t m_pid = 0;
    int m_input = -1;
    std::uint16_t m_port = 0;
    std::uint16_t m_httpPort = 0;
};

} // namespace gs
