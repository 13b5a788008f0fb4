/*
 * Splits a plan over forked processes and gathers their results through one pipe per worker. Each
 * child plays its share and writes a CSV row per round; the parent polls the pipes, cuts the bytes
 * into lines and reaps the children once the pipes have closed. The sorted list is returned only
 * if every child exited with 0 and as many rows were accepted as the plan has rounds.
 */
#include "tools/lab/LabWorkers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace lab {

namespace {

// Runs in the child and takes every jobs-th round from k: with 3 jobs, worker 1 plays rounds 1, 4,
// 7. It leaves through _exit, so exit handlers and stdio buffers copied from the parent are not
// run or flushed a second time.
[[noreturn]] void workerMain(const std::vector<RoundSetup>& plan, int jobs, int k, int fd) {
    RoundPlayer player;
    for (size_t i = static_cast<size_t>(k); i < plan.size(); i += static_cast<size_t>(jobs)) {
        std::string line = toCsvRow(player.play(plan[i])) + "\n";
        const char* p = line.data();
        size_t left = line.size();
        // write may accept only part of a row, so the rest is sent until nothing is left.
        while (left > 0) {
            ssize_t w = write(fd, p, left);
            if (w <= 0) _exit(3);
            p += w;
            left -= static_cast<size_t>(w);
        }
    }
    close(fd);
    _exit(0);
}

}  // namespace

std::vector<RoundResult> playAll(const std::vector<RoundSetup>& plan, int jobs,
                                 Progress& progress) {
    // An empty plan still gets one worker, which plays nothing and exits with 0.
    jobs = std::max(1, std::min<int>(jobs, static_cast<int>(plan.size())));
    std::fflush(nullptr);
    std::vector<pid_t> pids;
    std::vector<pollfd> fds;
    std::vector<std::string> pending(static_cast<size_t>(jobs));
    for (int k = 0; k < jobs; ++k) {
        int p[2];
        if (pipe(p) != 0) throw std::runtime_error("cannot open a pipe to a worker");
        pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker process");
        if (pid == 0) {
            close(p[0]);
            for (auto& f : fds) close(f.fd);
            workerMain(plan, jobs, k, p[1]);
        }
        // While the parent holds a write end, read never reports end of file and the loop below
        // would not finish.
        close(p[1]);
        pids.push_back(pid);
        fds.push_back({p[0], POLLIN, 0});
    }
    std::vector<RoundResult> results;
    results.reserve(plan.size());
    int open = jobs;
    progress.update(0);
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        for (size_t k = 0; k < fds.size(); ++k) {
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = read(fds[k].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[k].fd);
                // poll skips negative descriptors, so the entry can stay and k keeps matching
                // pending[k].
                fds[k].fd = -1;
                --open;
                continue;
            }
            pending[k].append(buf, static_cast<size_t>(n));
            size_t nl;
            // A read can end in the middle of a row; the unfinished tail waits in pending[k] for
            // the next one.
            while ((nl = pending[k].find('\n')) != std::string::npos) {
                RoundResult r;
                if (fromCsvRow(pending[k].substr(0, nl), r) && r.setup.index >= 0 &&
                    static_cast<size_t>(r.setup.index) < plan.size()) {
                    r.setup = plan[static_cast<size_t>(r.setup.index)];
                    results.push_back(r);
                }
                pending[k].erase(0, nl + 1);
            }
        }
        progress.update(static_cast<int>(results.size()));
    }
    bool failed = false;
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (failed || results.size() != plan.size()) {
        throw std::runtime_error("a worker stopped after " + std::to_string(results.size()) +
                                 " of " + std::to_string(plan.size()) + " rounds");
    }
    std::sort(results.begin(), results.end(), [](const RoundResult& a, const RoundResult& b) {
        return a.setup.index < b.setup.index;
    });
    return results;
}

}  // namespace lab
