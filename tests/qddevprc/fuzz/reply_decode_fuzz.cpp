// libFuzzer target over the decoder of received datagrams.
#include "snmp_memory.h"
#include "snmp_reply.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SnmpReply reply;
    if (DecodeSnmpReply(data, static_cast<UINT32>(size), "mirdle", 257, &reply) ==
        ReplyCheck::Accepted)
        OwnSnmpValueFree(&reply.value);
    return 0;
}
