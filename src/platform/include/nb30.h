// NetBIOS through NETAPI32.DLL: the network control block, the commands the system issues
// (adapter list, reset, adapter status), their result structures and return codes. Layouts
// follow the documented 64-bit ones.
#pragma once

#include "windef.h"

#define NCBNAMSZ 16
#define MAX_LANA 254

// Commands (ncb_command); ASYNCH asks for completion in the background.
#define NCBRESET 0x32
#define NCBASTAT 0x33
#define NCBENUM 0x37
#define ASYNCH 0x80

// Return codes (ncb_retcode and the result of Netbios).
#define NRC_GOODRET 0x00
#define NRC_BUFLEN 0x01
#define NRC_ILLCMD 0x03
#define NRC_CMDTMO 0x05
#define NRC_INCOMP 0x06
#define NRC_BRIDGE 0x23
#define NRC_ENVNOTDEF 0x34
#define NRC_NORESOURCES 0x38
#define NRC_INVADDRESS 0x39
#define NRC_SYSTEM 0x40
#define NRC_PENDING 0xff

// Name flags of NAME_BUFFER.
#define UNIQUE_NAME 0x00
#define GROUP_NAME 0x80
#define REGISTERED 0x04

// Adapter types of ADAPTER_STATUS.
#define ETHERNET_ADAPTER 0xfe

typedef struct _NCB {
    UCHAR ncb_command;
    UCHAR ncb_retcode;
    UCHAR ncb_lsn;
    UCHAR ncb_num;
    PUCHAR ncb_buffer;
    WORD ncb_length;
    UCHAR ncb_callname[NCBNAMSZ];
    UCHAR ncb_name[NCBNAMSZ];
    UCHAR ncb_rto;
    UCHAR ncb_sto;
    void(CALLBACK* ncb_post)(struct _NCB*);
    UCHAR ncb_lana_num;
    UCHAR ncb_cmd_cplt;
    UCHAR ncb_reserve[18];
    HANDLE ncb_event;
} NCB, *PNCB;

// The answer of NCBENUM: the number of adapters and their numbers.
typedef struct _LANA_ENUM {
    UCHAR length;
    UCHAR lana[MAX_LANA + 1];
} LANA_ENUM, *PLANA_ENUM;

// The answer of NCBASTAT, followed by name_count NAME_BUFFER entries.
typedef struct _ADAPTER_STATUS {
    UCHAR adapter_address[6];
    UCHAR rev_major;
    UCHAR reserved0;
    UCHAR adapter_type;
    UCHAR rev_minor;
    WORD duration;
    WORD frmr_recv;
    WORD frmr_xmit;
    WORD iframe_recv_err;
    WORD xmit_aborts;
    DWORD xmit_success;
    DWORD recv_success;
    WORD iframe_xmit_err;
    WORD recv_buff_unavail;
    WORD t1_timeouts;
    WORD ti_timeouts;
    DWORD reserved1;
    WORD free_ncbs;
    WORD max_cfg_ncbs;
    WORD max_ncbs;
    WORD xmit_buf_unavail;
    WORD max_dgram_size;
    WORD pending_sess;
    WORD max_cfg_sess;
    WORD max_sess;
    WORD max_sess_pkt_size;
    WORD name_count;
} ADAPTER_STATUS, *PADAPTER_STATUS;

typedef struct _NAME_BUFFER {
    UCHAR name[NCBNAMSZ];
    UCHAR name_num;
    UCHAR name_flags;
} NAME_BUFFER, *PNAME_BUFFER;

static_assert(offsetof(NCB, ncb_buffer) == 8);
static_assert(offsetof(NCB, ncb_length) == 16);
static_assert(offsetof(NCB, ncb_callname) == 18);
static_assert(offsetof(NCB, ncb_post) == 56);
static_assert(offsetof(NCB, ncb_lana_num) == 64);
static_assert(offsetof(NCB, ncb_event) == 88);
static_assert(sizeof(NCB) == 96);
static_assert(sizeof(LANA_ENUM) == 256);
static_assert(offsetof(ADAPTER_STATUS, xmit_success) == 20);
static_assert(offsetof(ADAPTER_STATUS, free_ncbs) == 40);
static_assert(sizeof(ADAPTER_STATUS) == 60);
static_assert(sizeof(NAME_BUFFER) == 18);

extern "C" {

// Runs one NetBIOS command; answers its return code, also left in ncb_retcode.
UCHAR APIENTRY Netbios(PNCB ncb);

} // extern "C"
