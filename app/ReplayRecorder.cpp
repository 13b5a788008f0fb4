#include "app/ReplayRecorder.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "app/ReplayText.h"

namespace app {
namespace {

std::string point(engine::Vec2 p) {
    return formatFloat(p.x) + " " + formatFloat(p.y);
}

std::string dateText(engine::PlatformServices::Date d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

}  // namespace

ReplayRecorder::ReplayRecorder(ReplaySetup setup) : setup_(std::move(setup)) {
    setup_.steps.clear();
    if (validDate(setup_.date)) {
        date_ = engine::PlatformServices::Date{std::stoi(setup_.date.substr(0, 4)),
                                               std::stoi(setup_.date.substr(5, 2)),
                                               std::stoi(setup_.date.substr(8, 2))};
    }
}

void ReplayRecorder::line(const std::string& s) {
    pending_ += std::to_string(frame_) + " " + s + "\n";
}

void ReplayRecorder::input(const engine::InputEvent& e) {
    using K = engine::InputEvent::Kind;
    std::string s;
    auto idAt = [&](const char* kind) {
        s += kind;
        s += ' ';
        s += std::to_string(e.id);
        s += ' ';
        s += point(e.at);
    };
    switch (e.kind) {
        case K::FingerDown:
            idAt("finger-down");
            break;
        case K::FingerMove:
            idAt("finger-move");
            break;
        case K::FingerUp:
            idAt("finger-up");
            break;
        case K::MouseDown:
            idAt("mouse-down");
            break;
        case K::MouseMove:
            s += "mouse-move ";
            s += point(e.at);
            break;
        case K::MouseUp:
            idAt("mouse-up");
            break;
        case K::KeyDown:
            s += "key-down ";
            s += encodeWord(e.key);
            break;
        case K::KeyUp:
            s += "key-up ";
            s += encodeWord(e.key);
            break;
        case K::Stick: {
            s += e.id == 0 ? "stick left " : "stick right ";
            s += point(e.at);
            const bool offCentre = e.at.x != 0 || e.at.y != 0;
            if (e.held != offCentre) s += e.held ? " held" : " free";
            break;
        }
        case K::ScreenSize:
            s += "screen ";
            s += std::to_string(e.id);
            s += ' ';
            s += std::to_string(e.height);
            break;
    }
    line(s);
}

void ReplayRecorder::hostMessage(const engine::InboundMessage& m) {
    line("host-message " + encodeWord(m.object) + " " + encodeWord(m.method) + " " +
         encodeWord(m.text));
}

void ReplayRecorder::programError(const std::string& text) {
    line("log error " + encodeWord(text));
}

void ReplayRecorder::date(engine::PlatformServices::Date d) {
    if (date_ && *date_ == d) return;
    date_ = d;
    line("date " + dateText(d));
}

void ReplayRecorder::endFrame(std::optional<double> step) {
    line(step ? "dt " + formatDouble(*step) : std::string("pause"));
    body_ += pending_;
    pending_.clear();
    ++frames_;
}

std::string ReplayRecorder::text() const {
    return replayHeaderText(setup_) + body_;
}

bool ReplayRecorder::write(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::string t = text();
    out.write(t.data(), static_cast<std::streamsize>(t.size()));
    out.close();
    return static_cast<bool>(out);
}

std::filesystem::path replayFileName(const std::filesystem::path& dir) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "replay-%Y%m%d-%H%M%S", &tm);
    std::error_code ec;
    std::filesystem::path p = dir / (std::string(stamp) + ".txt");
    for (int n = 2; std::filesystem::exists(p, ec) && n < 1000; ++n) {
        p = dir / (std::string(stamp) + "-" + std::to_string(n) + ".txt");
    }
    return p;
}

}  // namespace app
