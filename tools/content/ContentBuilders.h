#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace content {

// One file a builder makes, by its path under the asset folder, with its whole text.
struct BuiltFile {
    std::string path;  // e.g. "templates/fighter_body.json"
    std::string text;
};

// A builder expands one catalogue of assets/data into the files the game loads. It reads only
// the asset folder it is given and throws engine::LoadError (one line: file, JSON path, what was
// expected) on a bad row.
struct Builder {
    std::string name;    // what `ragduel-content NAME` runs
    std::string source;  // its catalogue, under the asset folder
    std::function<std::vector<BuiltFile>(const std::filesystem::path& assets)> build;
};

// Every builder of the tree, in the order they run.
const std::vector<Builder>& builders();

// The files under `assets` that differ from what the builders make of its catalogues: a path
// for a file that is missing or stale.
std::vector<std::string> staleFiles(const std::filesystem::path& assets);

// The header every generated file starts with: which builder wrote it from which source, and
// how to write it again.
std::string generatedHeader(const Builder& b);

}  // namespace content
