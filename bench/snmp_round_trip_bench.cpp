// Round trips per second of MIB_IsAccessOK against a local snmpd, through the own client and
// through the SNMP manager library stand-ins, beside net-snmp's snmpget on the same object.
// Each query benchmark reports its rate and "ratio_to_snmpget", its rate over snmpget's
// (measured once over 50 runs).
#include "support/dev_query.h"
#include "support/snmp_agent.h"

#include <temp_root.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Computed on the first call and kept for the run, so the agent, snmpget and the client all use
// one address.
const std::string& Address() {
    static const std::string address = qdtest::OwnLoopbackAddress(0);
    return address;
}

// Started on the first call and kept for the run; it calls Address() itself, so the address is
// fixed before the agent exists.
qdtest::SnmpAgent& Agent() {
    static qdtest::SnmpAgent agent(Address(), "sysObjectID .1.3.6.1.4.1.52817.1.1.1.2.1.15.3.2\n");
    return agent;
}

// snmpget round trips per second, measured once.
double SnmpgetRate() {
    // Runs once, on the first call. Any failing snmpget makes the rate 0.0, which leaves
    // ratio_to_snmpget out. For example, 50 runs in 2.5 s give 20 per second.
    static const double rate = [] {
        std::string command = "snmpget -v1 -c mirdle -On -Oq " + Agent().address() +
                              " .1.3.6.1.2.1.1.2.0 >/dev/null 2>&1";
        constexpr int kRuns = 50;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRuns; ++i)
            if (std::system(command.c_str()) != 0)
                return 0.0;
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return kRuns / took.count();
    }();
    return rate;
}

void BM_Snmpget(benchmark::State& state) {
    std::string command = "snmpget -v1 -c mirdle -On -Oq " + Agent().address() +
                          " .1.3.6.1.2.1.1.2.0 >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("snmpget failed");
    state.counters["round_trips_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The agent is started before the libraries are installed and the clock starts, so its start-up is
// not timed.
void IsAccessOkRoundTrips(benchmark::State& state, bool systemLibraries) {
    Agent();
    qdtest::TempRoot root;
    qdtest::InstallManagerLibraries(systemLibraries, systemLibraries);
    qdtest::DevQuery q = qdtest::LoadDevQuery();
    // Started after loading, so the rate counts only queries: 10,000 iterations in 2 s give 5,000
    // per second, and with snmpget at 20 the ratio is 250.
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (!q.IsAccessOK(Address().c_str()))
            state.SkipWithError("no answer");
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Freed after the clock stops, so unloading is not counted.
    FreeLibrary(q.module);
    double rate = static_cast<double>(state.iterations()) / took.count();
    state.counters["round_trips_per_second"] = rate;
    if (double snmpget = SnmpgetRate(); snmpget > 0)
        state.counters["ratio_to_snmpget"] = rate / snmpget;
}

void BM_IsAccessOK_OwnClient(benchmark::State& state) {
    IsAccessOkRoundTrips(state, false);
}
void BM_IsAccessOK_SystemLibraries(benchmark::State& state) {
    IsAccessOkRoundTrips(state, true);
}

// Real time, because the round trips mostly wait on the agent and on child processes rather than
// using this process's CPU.
BENCHMARK(BM_Snmpget)->UseRealTime();
BENCHMARK(BM_IsAccessOK_OwnClient)->UseRealTime();
BENCHMARK(BM_IsAccessOK_SystemLibraries)->UseRealTime();

} // namespace
