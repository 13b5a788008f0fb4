// ragduel-content: expands the catalogues of assets/data into the templates and sprites the game
// loads, or checks that the committed files are what the catalogues give.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "tools/content/ContentBuilders.h"

namespace {

// The caller picks stream and exit code: help asked for goes to stdout with 0, a bad command line
// to stderr with 2.
int usage(FILE* to, int code) {
    std::fprintf(to,
                 "usage: ragduel-content [--check | --write] [--assets DIR] [BUILDER...]\n"
                 "  --check   list the generated files that differ from their catalogue (exit 1 "
                 "if any; the default)\n"
                 "  --write   rewrite them from their catalogue\n"
                 "  --assets  the asset folder (default: the tree's own)\n"
                 "builders:");
    for (auto& b : content::builders()) std::fprintf(to, " %s", b.name.c_str());
    std::fprintf(to, "\n");
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Checking is the default, and when both switches are given the later one wins.
    bool write = false;
    std::filesystem::path assets = engine::defaultAssetRoot();
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return usage(stdout, 0);
        if (a == "--write") {
            write = true;
        } else if (a == "--check") {
            write = false;
        } else if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (!a.empty() && a[0] != '-') {
            only.insert(a);
        } else {
            // A final --assets with no folder after it also lands here, because it fails the i + 1
            // < argc test.
            std::fprintf(stderr, "ragduel-content: unknown option %s\n", a.c_str());
            return usage(stderr, 2);
        }
    }
    // Names are checked before a builder runs, so a mistyped one stops the run with no file
    // touched.
    for (auto& n : only) {
        bool known = false;
        for (auto& b : content::builders()) known = known || b.name == n;
        if (!known) {
            std::fprintf(stderr, "ragduel-content: no builder named %s\n", n.c_str());
            return usage(stderr, 2);
        }
    }
    int stale = 0, written = 0;
    try {
        for (auto& b : content::builders()) {
            if (!only.empty() && !only.count(b.name)) continue;
            // build returns its whole list before the first file is compared, so a builder that
            // throws writes none of its own files; those written for earlier builders stay.
            for (auto& f : b.build(assets)) {
                auto path = assets / f.path;
                // Binary mode here and in the write below keeps line endings as they are, so the
                // comparison is byte for byte.
                std::ifstream is(path, std::ios::binary);
                std::string old((std::istreambuf_iterator<char>(is)), {});
                // Reading through streambuf iterators leaves the stream's state alone, so `is`
                // still tells whether the file opened. A missing file therefore counts as stale
                // even when the generated text is empty.
                if (is && old == f.text) continue;
                ++stale;
                if (!write) {
                    std::printf("stale: %s (from %s)\n", f.path.c_str(), b.source.c_str());
                    continue;
                }
                std::filesystem::create_directories(path.parent_path());
                std::ofstream os(path, std::ios::binary);
                os << f.text;
                if (!os) {
                    std::fprintf(stderr, "ragduel-content: cannot write %s\n", path.c_str());
                    return 1;
                }
                ++written;
            }
        }
    } catch (const engine::LoadError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    if (write) {
        std::printf("%d file(s) written\n", written);
        return 0;
    }
    if (stale) std::printf("%d stale file(s): run ragduel-content --write\n", stale);
    // When checking, 1 means files are out of date, which a script can tell from the 2 of a bad
    // command line or catalogue.
    return stale ? 1 : 0;
}
