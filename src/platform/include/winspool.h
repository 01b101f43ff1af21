// The print spooler: printers and their handles with access rights, printer information,
// printer data, drivers, forms and jobs.
#pragma once

#include "winbase.h"
#include "wingdi.h"

// Declared only by its tag, so the ANSI structures can point at the ANSI device mode without its
// full definition.
struct _devicemodeA;

// ---- access rights ------------------------------------------------------------------------
#define SERVER_ACCESS_ADMINISTER 0x00000001
#define SERVER_ACCESS_ENUMERATE 0x00000002
#define PRINTER_ACCESS_ADMINISTER 0x00000004
#define PRINTER_ACCESS_USE 0x00000008
#define JOB_ACCESS_ADMINISTER 0x00000010
#define JOB_ACCESS_READ 0x00000020

// SERVER_WRITE holds enumeration as well as administration, so a handle opened for writing can
// also list.
#define SERVER_ALL_ACCESS                                                                          \
    (STANDARD_RIGHTS_REQUIRED | SERVER_ACCESS_ADMINISTER | SERVER_ACCESS_ENUMERATE)
#define SERVER_READ (STANDARD_RIGHTS_READ | SERVER_ACCESS_ENUMERATE)
#define SERVER_WRITE (STANDARD_RIGHTS_WRITE | SERVER_ACCESS_ADMINISTER | SERVER_ACCESS_ENUMERATE)
#define SERVER_EXECUTE (STANDARD_RIGHTS_EXECUTE | SERVER_ACCESS_ENUMERATE)
// READ, WRITE and EXECUTE for printers differ only in their standard rights. Each gives just
// PRINTER_ACCESS_USE, and only PRINTER_ALL_ACCESS adds administration.
#define PRINTER_ALL_ACCESS                                                                         \
    (STANDARD_RIGHTS_REQUIRED | PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE)
#define PRINTER_READ (STANDARD_RIGHTS_READ | PRINTER_ACCESS_USE)
#define PRINTER_WRITE (STANDARD_RIGHTS_WRITE | PRINTER_ACCESS_USE)
#define PRINTER_EXECUTE (STANDARD_RIGHTS_EXECUTE | PRINTER_ACCESS_USE)

// ---- printers -----------------------------------------------------------------------------
#define PRINTER_ATTRIBUTE_QUEUED 0x00000001
// Bits of the Attributes field of PRINTER_INFO_2W/A. Each is its own power of two, so a printer
// can be QUEUED and SHARED at once, as 0x00000009.
#define PRINTER_ATTRIBUTE_DIRECT 0x00000002
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_SHARED 0x00000008
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010
#define PRINTER_ATTRIBUTE_HIDDEN 0x00000020
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_ATTRIBUTE_ENABLE_DEVQ 0x00000080
#define PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS 0x00000100
#define PRINTER_ATTRIBUTE_DO_COMPLETE_FIRST 0x00000200
#define PRINTER_ATTRIBUTE_WORK_OFFLINE 0x00000400
#define PRINTER_ATTRIBUTE_ENABLE_BIDI 0x00000800
#define PRINTER_ATTRIBUTE_RAW_ONLY 0x00001000
#define PRINTER_ATTRIBUTE_PUBLISHED 0x00002000

#define PRINTER_STATUS_PAUSED 0x00000001
#define PRINTER_STATUS_ERROR 0x00000002
#define PRINTER_STATUS_PENDING_DELETION 0x00000004

#define PRINTER_ENUM_ICON8 0x00800000
#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004

// The command argument of SetPrinterW. These are whole values, not bits, so only one goes in each
// call; a command of 0 only sets the information at the given level.
#define PRINTER_CONTROL_PAUSE 1
#define PRINTER_CONTROL_RESUME 2
#define PRINTER_CONTROL_PURGE 3
#define PRINTER_CONTROL_SET_STATUS 4

// Given to OpenPrinterW. DesiredAccess asks for rights such as PRINTER_ACCESS_USE; pDatatype and
// pDevMode, when not null, set the defaults for jobs started on that handle.
typedef struct _PRINTER_DEFAULTSW {
    LPWSTR pDatatype;
    LPDEVMODEW pDevMode;
    ACCESS_MASK DesiredAccess;
} PRINTER_DEFAULTSW, *PPRINTER_DEFAULTSW, *LPPRINTER_DEFAULTSW;

typedef struct _PRINTER_DEFAULTSA {
    LPSTR pDatatype;
    struct _devicemodeA* pDevMode;
    ACCESS_MASK DesiredAccess;
} PRINTER_DEFAULTSA, *PPRINTER_DEFAULTSA, *LPPRINTER_DEFAULTSA;

typedef struct _PRINTER_INFO_1W {
    DWORD Flags;
    LPWSTR pDescription;
    LPWSTR pName;
    LPWSTR pComment;
} PRINTER_INFO_1W, *PPRINTER_INFO_1W, *LPPRINTER_INFO_1W;

typedef struct _PRINTER_INFO_1A {
    DWORD Flags;
    LPSTR pDescription;
    LPSTR pName;
    LPSTR pComment;
} PRINTER_INFO_1A, *PPRINTER_INFO_1A, *LPPRINTER_INFO_1A;

// Level 2 of GetPrinterW, SetPrinterW, AddPrinterW and EnumPrintersW. The strings and device mode
// it points at are placed in the same caller buffer after the structure, which is why *needed
// exceeds the structure's size.
typedef struct _PRINTER_INFO_2W {
    LPWSTR pServerName;
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;
    LPWSTR pDriverName;
    LPWSTR pComment;
    LPWSTR pLocation;
    LPDEVMODEW pDevMode;
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    LPVOID pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    // Minutes after midnight UTC that bound when the printer prints jobs.
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
} PRINTER_INFO_2W, *PPRINTER_INFO_2W, *LPPRINTER_INFO_2W;

typedef struct _PRINTER_INFO_2A {
    LPSTR pServerName;
    LPSTR pPrinterName;
    LPSTR pShareName;
    LPSTR pPortName;
    LPSTR pDriverName;
    LPSTR pComment;
    LPSTR pLocation;
    struct _devicemodeA* pDevMode;
    LPSTR pSepFile;
    LPSTR pPrintProcessor;
    LPSTR pDatatype;
    LPSTR pParameters;
    LPVOID pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
} PRINTER_INFO_2A, *PPRINTER_INFO_2A, *LPPRINTER_INFO_2A;

// ---- drivers ------------------------------------------------------------------------------
typedef struct _DRIVER_INFO_1W {
    LPWSTR pName;
} DRIVER_INFO_1W, *PDRIVER_INFO_1W, *LPDRIVER_INFO_1W;

typedef struct _DRIVER_INFO_2W {
    DWORD cVersion;
    LPWSTR pName;
    // The environment the driver is built for, such as "Windows x64"; GetPrinterDriverW and
    // GetPrinterDriverDirectoryW take the same name.
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
} DRIVER_INFO_2W, *PDRIVER_INFO_2W, *LPDRIVER_INFO_2W;

// Level 3 adds the help file, dependent files, monitor and default datatype after the level 2
// fields, so its first six fields line up with DRIVER_INFO_2W.
typedef struct _DRIVER_INFO_3W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
    LPWSTR pHelpFile;
    LPWSTR pDependentFiles; // file names, each ended by a zero, the list by another
    LPWSTR pMonitorName;
    LPWSTR pDefaultDataType;
} DRIVER_INFO_3W, *PDRIVER_INFO_3W, *LPDRIVER_INFO_3W;

// ---- print processors -----------------------------------------------------------------------
typedef struct _PRINTPROCESSOR_INFO_1W {
    LPWSTR pName;
} PRINTPROCESSOR_INFO_1W, *PPRINTPROCESSOR_INFO_1W, *LPPRINTPROCESSOR_INFO_1W;

// What a print processor library answers for its datatypes (its EnumPrintProcessorDatatypesW).
typedef struct _DATATYPES_INFO_1W {
    LPWSTR pName;
} DATATYPES_INFO_1W, *PDATATYPES_INFO_1W, *LPDATATYPES_INFO_1W;

// ---- forms --------------------------------------------------------------------------------
#define FORM_USER 0x00000000
#define FORM_BUILTIN 0x00000001
#define FORM_PRINTER 0x00000002

// ImageableArea is left, top, right and bottom within the form. A full A4 sheet is Size 210000 by
// 297000 with ImageableArea 0, 0, 210000, 297000.
typedef struct _FORM_INFO_1W {
    DWORD Flags;
    LPWSTR pName;
    SIZEL Size;          // thousandths of a millimetre
    RECTL ImageableArea; // thousandths of a millimetre
} FORM_INFO_1W, *PFORM_INFO_1W, *LPFORM_INFO_1W;

// On a 64-bit target: 4 bytes of Flags, 4 of padding to align pName, 8 for pName, 8 for SIZEL and
// 16 for RECTL, 40 in all.
static_assert(sizeof(FORM_INFO_1W) == 40);

// ---- documents and jobs -------------------------------------------------------------------
#define JOB_STATUS_PAUSED 0x00000001
#define JOB_STATUS_ERROR 0x00000002
#define JOB_STATUS_DELETING 0x00000004
#define JOB_STATUS_SPOOLING 0x00000008
#define JOB_STATUS_PRINTING 0x00000010
#define JOB_STATUS_OFFLINE 0x00000020
#define JOB_STATUS_PAPEROUT 0x00000040
#define JOB_STATUS_PRINTED 0x00000080
#define JOB_STATUS_DELETED 0x00000100
#define JOB_STATUS_BLOCKED_DEVQ 0x00000200
#define JOB_STATUS_USER_INTERVENTION 0x00000400
#define JOB_STATUS_RESTART 0x00000800
#define JOB_STATUS_COMPLETE 0x00001000

// The lowest priority; jobs with higher numbers print first.
#define DEF_PRIORITY 1

// Level 1 of StartDocPrinterW. A null pOutputFile sends the job to the printer's port, and
// pDatatype names the format of the data given to WritePrinter, such as RAW.
typedef struct _DOC_INFO_1W {
    LPWSTR pDocName;
    LPWSTR pOutputFile;
    LPWSTR pDatatype;
} DOC_INFO_1W, *PDOC_INFO_1W, *LPDOC_INFO_1W;

// Position is the job's place in the printer's queue; Submitted is in UTC.
typedef struct _JOB_INFO_1W {
    DWORD JobId;
    LPWSTR pPrinterName;
    LPWSTR pMachineName;
    LPWSTR pUserName;
    LPWSTR pDocument;
    LPWSTR pDatatype;
    LPWSTR pStatus;
    DWORD Status;
    DWORD Priority;
    DWORD Position;
    DWORD TotalPages;
    DWORD PagesPrinted;
    SYSTEMTIME Submitted;
} JOB_INFO_1W, *PJOB_INFO_1W, *LPJOB_INFO_1W;

typedef struct _JOB_INFO_2W {
    DWORD JobId;
    LPWSTR pPrinterName;
    LPWSTR pMachineName;
    LPWSTR pUserName;
    LPWSTR pDocument;
    LPWSTR pNotifyName;
    LPWSTR pDatatype;
    LPWSTR pPrintProcessor;
    LPWSTR pParameters;
    LPWSTR pDriverName;
    LPDEVMODEW pDevMode;
    LPWSTR pStatus;
    LPVOID pSecurityDescriptor;
    DWORD Status;
    DWORD Priority;
    DWORD Position;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD TotalPages;
    // Bytes of data in the job.
    DWORD Size;
    SYSTEMTIME Submitted;
    // Milliseconds since the job began printing.
    DWORD Time;
    DWORD PagesPrinted;
} JOB_INFO_2W, *PJOB_INFO_2W, *LPJOB_INFO_2W;

extern "C" {

// On TRUE, *printer holds the handle, which must be given back with ClosePrinter; a null defaults
// uses the printer's own.
BOOL WINAPI OpenPrinterW(LPWSTR printerName, LPHANDLE printer, LPPRINTER_DEFAULTSW defaults);
BOOL WINAPI OpenPrinterA(LPSTR printerName, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults);
BOOL WINAPI ClosePrinter(HANDLE printer);
HANDLE WINAPI AddPrinterW(LPWSTR serverName, DWORD level, LPBYTE printer);
BOOL WINAPI DeletePrinter(HANDLE printer);
// Usually called twice: first with size 0, which fails with ERROR_INSUFFICIENT_BUFFER and sets
// *needed, then with a buffer of *needed bytes.
BOOL WINAPI GetPrinterW(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
BOOL WINAPI GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
BOOL WINAPI SetPrinterW(HANDLE printer, DWORD level, LPBYTE info, DWORD command);
// The machine's printers (PRINTER_ENUM_LOCAL; connections there are none) at level 1 or 2.
BOOL WINAPI EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size,
                          LPDWORD needed, LPDWORD returned);

// Answers an error code directly, not a BOOL: ERROR_SUCCESS, or ERROR_MORE_DATA with *needed set
// when size is too small.
DWORD WINAPI GetPrinterDataW(HANDLE printer, LPWSTR valueName, LPDWORD type, LPBYTE data,
                             DWORD size, LPDWORD needed);
DWORD WINAPI GetPrinterDataA(HANDLE printer, LPSTR valueName, LPDWORD type, LPBYTE data, DWORD size,
                             LPDWORD needed);
DWORD WINAPI SetPrinterDataW(HANDLE printer, LPWSTR valueName, DWORD type, LPBYTE data, DWORD size);
DWORD WINAPI SetPrinterDataA(HANDLE printer, LPSTR valueName, DWORD type, LPBYTE data, DWORD size);
DWORD WINAPI DeletePrinterDataW(HANDLE printer, LPWSTR valueName);
// Walks the values from index 0 until ERROR_NO_MORE_ITEMS. valueNameSize is in bytes, not
// characters, and setting both sizes to 0 asks only for the needed sizes.
DWORD WINAPI EnumPrinterDataW(HANDLE printer, DWORD index, LPWSTR valueName, DWORD valueNameSize,
                              LPDWORD valueNameNeeded, LPDWORD type, LPBYTE data, DWORD dataSize,
                              LPDWORD dataNeeded);

// The level names which DRIVER_INFO structure driverInfo points at, such as 2 for DRIVER_INFO_2W.
BOOL WINAPI AddPrinterDriverW(LPWSTR serverName, DWORD level, LPBYTE driverInfo);
BOOL WINAPI GetPrinterDriverW(HANDLE printer, LPWSTR environment, DWORD level, LPBYTE buffer,
                              DWORD size, LPDWORD needed);
// At level 1 the buffer receives the driver folder's path as a zero-ended string, with its size in
// bytes given by *needed.
BOOL WINAPI GetPrinterDriverDirectoryW(LPWSTR serverName, LPWSTR environment, DWORD level,
                                       LPBYTE buffer, DWORD size, LPDWORD needed);

// Print processors: their libraries lie in the print processor folder of their environment.
BOOL WINAPI AddPrintProcessorW(LPWSTR serverName, LPWSTR environment, LPWSTR pathName,
                               LPWSTR printProcessorName);
BOOL WINAPI DeletePrintProcessorW(LPWSTR serverName, LPWSTR environment, LPWSTR printProcessorName);
BOOL WINAPI EnumPrintProcessorsW(LPWSTR serverName, LPWSTR environment, DWORD level, LPBYTE buffer,
                                 DWORD size, LPDWORD needed, LPDWORD returned);
BOOL WINAPI GetPrintProcessorDirectoryW(LPWSTR serverName, LPWSTR environment, DWORD level,
                                        LPBYTE buffer, DWORD size, LPDWORD needed);

// Uses the same two-call sizing as GetPrinterW. *returned counts the FORM_INFO_1W entries at the
// start of the buffer, and their names are stored after them.
BOOL WINAPI EnumFormsW(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                       LPDWORD returned);
BOOL WINAPI AddFormW(HANDLE printer, DWORD level, LPBYTE form);

// Begins a job and answers its id, or 0 on failure. The job then takes StartPagePrinter,
// WritePrinter and EndPagePrinter for each page and ends with EndDocPrinter, or with AbortPrinter
// to drop it.
DWORD WINAPI StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE docInfo);
BOOL WINAPI StartPagePrinter(HANDLE printer);
BOOL WINAPI WritePrinter(HANDLE printer, LPVOID buffer, DWORD size, LPDWORD written);
BOOL WINAPI EndPagePrinter(HANDLE printer);
BOOL WINAPI EndDocPrinter(HANDLE printer);
BOOL WINAPI AbortPrinter(HANDLE printer);
// jobId is one that StartDocPrinterW answered or EnumJobsW listed.
BOOL WINAPI GetJobW(HANDLE printer, DWORD jobId, DWORD level, LPBYTE buffer, DWORD size,
                    LPDWORD needed);
// Port configuration: a call on a handle that OpenPrinterW gave for ",XcvPort <port>". FALSE
// only when the call cannot be made; the monitor's answer is in *status.
BOOL WINAPI XcvDataW(HANDLE xcv, PCWSTR dataName, PBYTE input, DWORD inputSize, PBYTE output,
                     DWORD outputSize, PDWORD needed, PDWORD status);

// firstJob is a zero-based queue position, not a job id, and count is the most jobs to answer;
// *returned tells how many came back.
BOOL WINAPI EnumJobsW(HANDLE printer, DWORD firstJob, DWORD count, DWORD level, LPBYTE buffer,
                      DWORD size, LPDWORD needed, LPDWORD returned);

} // extern "C"
