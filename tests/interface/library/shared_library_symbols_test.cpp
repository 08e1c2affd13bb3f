// The shared library exports exactly the calls that the public header declares (and, on the
// real-time builds, the callback accessors, the services their hosts attach and the in-memory
// file table), nothing of the modules behind them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// => the names of the functions the public header exports
std::set<std::string> header_functions()
{
    std::ifstream in(TNC_INTERFACE_HEADER);
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    std::set<std::string> names;
    const std::regex declaration(R"(TNC_API_EXPORT[^;(]*?\b(tnc_api_\w+)\s*\()");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration); it != std::sregex_iterator();
         ++it) {
        names.insert((*it)[1].str());
    }
    return names;
}

// => the dynamic symbols the library defines
std::set<std::string> exported_symbols()
{
    std::set<std::string> names;
    const std::string command = std::string("nm -D --defined-only '") + TNC_INTERFACE_LIBRARY + "'";
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return names;
    }
    char line[1024];
    while (std::fgets(line, sizeof(line), pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address;
        std::string type;
        std::string name;
        if (fields >> address >> type >> name) {
            names.insert(name);
        }
    }
    pclose(pipe);
    return names;
}

TEST(SharedLibrary, ExportsExactlyThePublicInterface)
{
    std::set<std::string> expected = header_functions();
    // 53 calls and 32 legacy spellings.
    EXPECT_EQ(85u, expected.size());
#if defined(TNC_FILE_TABLE)
    // The real-time shared objects: the callback accessors and the in-memory file table.
    expected.insert("tnc_api_set_registered_log_callback");
    expected.insert("tnc_api_get_registered_log_callback");
    expected.insert("data_entries");
    expected.insert("n_data_entries");
#endif
#if defined(TNC_USE_IPGRT)
    expected.insert("IPGRT_Attach");
#endif
    const std::set<std::string> exported = exported_symbols();
    ASSERT_FALSE(exported.empty()) << "nm gave no symbols for " << TNC_INTERFACE_LIBRARY;
    for (const std::string &name : expected) {
        EXPECT_EQ(1u, exported.count(name)) << "not exported: " << name;
    }
    for (const std::string &name : exported) {
        EXPECT_EQ(1u, expected.count(name)) << "exported beyond the interface: " << name;
    }
}

} // namespace
