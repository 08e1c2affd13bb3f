// Test helper: records every message reported through the logging core while it lives.
//
//   tnc_test::log_capture log;          // creates the registry if needed, registers its writer
//   ... code under test ...
//   EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "exact message text"));
//
// It tears down only what it set up itself (its writer, and the registry if it created it).
#pragma once

#include <string>
#include <vector>

#include "generic/tnc_log.h"

namespace tnc_test {

struct logged_message {
    int level;
    std::string message;
    std::string function;
    int line;
};

inline std::vector<logged_message> &captured_messages()
{
    static std::vector<logged_message> messages;
    return messages;
}

inline void capture_writer(const tnc_log_message *record)
{
    captured_messages().push_back({record->level, record->message != nullptr ? record->message : "",
                                   record->function != nullptr ? record->function : "", record->line});
}

class log_capture {
public:
    log_capture()
    {
        captured_messages().clear();
        created_registry_ = tnc_log_init(4) == 0;
        writer_id_ = tnc_add_writer(capture_writer);
    }
    ~log_capture()
    {
        if (writer_id_ >= 0) {
            tnc_remove_writer(writer_id_);
        }
        if (created_registry_) {
            tnc_log_uninit();
        }
        captured_messages().clear();
    }
    log_capture(const log_capture &) = delete;
    log_capture &operator=(const log_capture &) = delete;

    // => TNC_TRUE when the capture writer is registered (the registry may be full otherwise)
    bool active() const { return writer_id_ >= 0; }
    const std::vector<logged_message> &messages() const { return captured_messages(); }
    void clear() { captured_messages().clear(); }
    size_t count(int level) const
    {
        size_t n = 0;
        for (const logged_message &m : captured_messages()) {
            n += m.level == level ? 1 : 0;
        }
        return n;
    }
    bool contains(int level, const std::string &text) const
    {
        for (const logged_message &m : captured_messages()) {
            if (m.level == level && m.message == text) {
                return true;
            }
        }
        return false;
    }

private:
    bool created_registry_ = false;
    int writer_id_ = -1;
};

} // namespace tnc_test
