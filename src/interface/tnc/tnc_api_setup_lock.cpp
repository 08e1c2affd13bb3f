// The interface's set-up lock.
#include "interface/tnc/tnc_api_setup_lock.h"

#include <mutex>

namespace {

// A set-up reads files and builds roads, far longer than a spin is worth: threads that wait sleep.
std::recursive_mutex g_setup_lock;

} // namespace

// => the set-up lock taken, waiting while another thread holds it
tnc_api_setup_guard::tnc_api_setup_guard()
{
    g_setup_lock.lock();
}

// => the set-up lock released
tnc_api_setup_guard::~tnc_api_setup_guard()
{
    g_setup_lock.unlock();
}
