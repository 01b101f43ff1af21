// Building the plug-in's common-UI items in memory of the driver's heap, which the driver
// frees with the tree.
#pragma once

#include <compstui.h>

// Zeroes the items and gives each its size and DMPubID 0.
void InitOptItems(POPTITEM items, DWORD count);
// An option type with `count` zeroed option parameters, each with its size; null when
// either allocation fails.
POPTTYPE MakeOptType(HANDLE heap, WORD count);
// The string resource of the module in heap memory of its length; null without a module,
// when the allocation fails or when the string is missing or empty.
LPWSTR LoadHeapString(HANDLE heap, HMODULE module, UINT id);
