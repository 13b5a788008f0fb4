#include "engine/host/HostBridge.h"

#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonReader.h"

namespace engine {
namespace {

template <typename Record>
void appendBounded(std::vector<Record>& records, Record record) {
    // Dropping a quarter at a time keeps the trim cost amortised instead of per call.
    if (records.size() >= HostBridge::kMaxRecords) {
        records.erase(records.begin(), records.begin() + HostBridge::kMaxRecords / 4);
    }
    records.push_back(std::move(record));
}

// Names come from outside the process; quoting them keeps a stray newline or quote from
// forging another log line.
// Cut too: a name of megabytes would otherwise be written whole to the terminal.
std::string quoted(const std::string& text) {
    return nlohmann::json(cutForMessage(text, 80))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::optional<HostValue> HostBridge::call(const std::string& method, std::vector<HostValue> args) {
    // The record keeps its own copy: invoke() may call back into the bridge, and the records
    // vector must not be what it reads from.
    appendBounded(calls_, HostCallRecord{journal::frame(), journal::nextSeq(), method, args});
    return invoke(method, args);
}

void HostBridge::post(InboundMessage message) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(message));
}

std::size_t HostBridge::pendingCount() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

void HostBridge::deliverPending(const Deliverer& deliver) {
    std::vector<InboundMessage> batch;
    {
        std::lock_guard lock(queueMutex_);
        batch.swap(queue_);
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const InboundMessage& message = batch[i];
        // Numbered before the receiver runs, so the dump shows the message ahead of the log
        // lines and host calls it caused.
        InboundRecord record{journal::frame(), journal::nextSeq(), message.object,
                             message.method,   message.text,       false};
        try {
            record.delivered = deliver && deliver(message);
        } catch (...) {
            // The exception is the report for this message; the ones behind it must not be lost.
            appendBounded(inbound_, std::move(record));
            requeueFront(batch, i + 1);
            throw;
        }
        const bool delivered = record.delivered;
        appendBounded(inbound_, std::move(record));
        if (!delivered) {
            Log::error("host: no callable method " + quoted(message.method) + " on object " +
                       quoted(message.object) + ", dropped");
        }
    }
}

void HostBridge::requeueFront(std::vector<InboundMessage>& batch, std::size_t from) {
    std::lock_guard lock(queueMutex_);
    queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin() + from),
                  std::make_move_iterator(batch.end()));
}

void HostBridge::clearRecords() {
    calls_.clear();
    inbound_.clear();
}

}  // namespace engine
