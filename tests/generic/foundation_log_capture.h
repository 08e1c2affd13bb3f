// Test helper: records every message that reaches the logging core while it is alive.
#pragma once

#include <string>
#include <vector>

#include "generic/tnc_log.h"

struct CapturedLogMessage {
    int level;
    std::string message;
    std::string function;
    int line;
};

// Creates the registry with one writer slot and registers a writer that keeps the messages;
// tears the registry down again when it goes out of scope.
class FoundationLogCapture {
public:
    FoundationLogCapture()
    {
        tnc_log_uninit();
        tnc_log_init(1);
        sink() = &messages_;
        tnc_add_writer(&FoundationLogCapture::write);
    }
    ~FoundationLogCapture()
    {
        tnc_log_uninit();
        sink() = nullptr;
    }
    FoundationLogCapture(const FoundationLogCapture &) = delete;
    FoundationLogCapture &operator=(const FoundationLogCapture &) = delete;

    const std::vector<CapturedLogMessage> &messages() const { return messages_; }
    void clear() { messages_.clear(); }
    // Number of messages of that level with exactly that text.
    int count(int level, const std::string &text) const
    {
        int n = 0;
        for (const CapturedLogMessage &m : messages_) {
            if (m.level == level && m.message == text) {
                ++n;
            }
        }
        return n;
    }
    int count_level(int level) const
    {
        int n = 0;
        for (const CapturedLogMessage &m : messages_) {
            if (m.level == level) {
                ++n;
            }
        }
        return n;
    }

private:
    static std::vector<CapturedLogMessage> *&sink()
    {
        static std::vector<CapturedLogMessage> *s = nullptr;
        return s;
    }
    static void write(const tnc_log_message *record)
    {
        if (sink() != nullptr) {
            sink()->push_back(CapturedLogMessage{record->level, record->message ? record->message : "",
                                                 record->function ? record->function : "", record->line});
        }
    }
    std::vector<CapturedLogMessage> messages_;
};
