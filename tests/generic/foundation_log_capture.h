// Test helper: records every message that reaches the logging core while it is alive, as the
// only writer of a registry of its own (so the once-only limit warnings start afresh).
#pragma once

#include <string>
#include <vector>

#include "generic/tnc_log.h"
#include "support/log_capture.h"

using CapturedLogMessage = tnc_test::logged_message;

// Creates the registry with one writer slot and registers the recording writer; tears the
// registry down again when it goes out of scope.
class FoundationLogCapture {
public:
    FoundationLogCapture()
    {
        tnc_log_uninit();
        tnc_log_init(1);
        tnc_test::captured_messages().clear();
        tnc_add_writer(tnc_test::capture_writer);
    }
    ~FoundationLogCapture()
    {
        tnc_log_uninit();
        tnc_test::captured_messages().clear();
    }
    FoundationLogCapture(const FoundationLogCapture &) = delete;
    FoundationLogCapture &operator=(const FoundationLogCapture &) = delete;

    const std::vector<CapturedLogMessage> &messages() const { return tnc_test::captured_messages(); }
    void clear() { tnc_test::captured_messages().clear(); }
    // Number of messages of that level with exactly that text.
    int count(int level, const std::string &text) const
    {
        int n = 0;
        for (const CapturedLogMessage &m : messages()) {
            n += m.level == level && m.message == text ? 1 : 0;
        }
        return n;
    }
    int count_level(int level) const
    {
        int n = 0;
        for (const CapturedLogMessage &m : messages()) {
            n += m.level == level ? 1 : 0;
        }
        return n;
    }
};
