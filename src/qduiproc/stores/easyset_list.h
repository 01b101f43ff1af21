// The favourites of one property sheet: a doubly linked list of nodes, each holding a whole
// favourite and its kind, and the node the current settings came from. The list owns its
// nodes. Every operation accepts a missing list or node and then does nothing or answers
// 0 or none.
#pragma once

#include "easyset_record.h"

struct EasySetNode {
    int32_t Kind; // kEasySetShared or kEasySetPersonal
    EasySetRecord Record;
    EasySetNode* Previous;
    EasySetNode* Next;
};

struct EasySetList {
    EasySetNode* First;
    EasySetNode* Last;
    EasySetNode* Current;
};

// A new empty list, or none when memory runs out.
EasySetList* CreateEasySetList();
// Frees the nodes; first, last and current become none.
void ClearEasySetList(EasySetList* list);
// Frees the nodes and the list.
void FreeEasySetList(EasySetList* list);

// A copy of the record linked behind the last node; none when the record is not valid or
// memory runs out.
EasySetNode* AppendEasySet(EasySetList* list, const EasySetRecord* record, int32_t kind);

DWORD CountEasySets(const EasySetList* list);
DWORD CountSharedEasySets(const EasySetList* list);
DWORD CountPersonalEasySets(const EasySetList* list);

EasySetNode* GetFirstEasySet(const EasySetList* list);
EasySetNode* GetNextEasySet(const EasySetNode* node);
EasySetNode* GetCurrentEasySet(const EasySetList* list);

// Makes the n-th node (from 0) current and answers it; past the end none becomes current.
EasySetNode* SelectEasySetByIndex(EasySetList* list, DWORD index);
// TRUE, with the node current, when the node is in the list; else FALSE, current unchanged.
BOOL SelectEasySet(EasySetList* list, EasySetNode* node);

// The first node of this name (compared exactly) and kind, or none.
EasySetNode* FindEasySet(const EasySetList* list, const char* name, int32_t kind);
// Unlinks a node of the list and links it behind the last one of `to`; neither list's
// current node changes.
void MoveEasySetToEnd(EasySetList* from, EasySetNode* node, EasySetList* to);
