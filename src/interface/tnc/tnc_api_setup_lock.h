#pragma once
/* The interface's set-up lock. Making, initialising and ending contexts, tyres and stand-alone
 * evaluations changes tables that the whole process shares (the logging registry and the count of
 * live contexts, the platform adapter, the road-surface data sets and contact points, the road
 * model's registry of loaded files): every exported call that does so holds this lock, so that a
 * host may set up on any thread. Stepping takes no lock: what a step reads of those tables is
 * never moved or freed while a tyre that reads it lives. */

/* The lock, held while the guard lives. The thread that holds it may take it again: a host's log
 * callback, called during set-up, may itself call the library. */
class tnc_api_setup_guard {
public:
    tnc_api_setup_guard();
    ~tnc_api_setup_guard();
    tnc_api_setup_guard(const tnc_api_setup_guard &) = delete;
    tnc_api_setup_guard &operator=(const tnc_api_setup_guard &) = delete;
};
