/*
 * Keeps a sheet's favourites as a doubly linked list of LocalAlloc'd nodes, each owning a byte
 * copy of one record, with counting, lookup by name and kind, a current-node pointer and moving of
 * nodes between lists. New and moved nodes are both linked behind the last node by LinkAtEnd, so
 * First, Last and the Previous and Next links stay consistent. MoveEasySetToEnd leaves both lists'
 * Current untouched, so a node that was current stays pointed at after it moves.
 */
#include "easyset_list.h"

#include <common/bounded_text.h>

#include <cstring>

namespace {

DWORD CountOfKind(const EasySetList* list, int32_t kind) {
    DWORD count = 0;
    for (EasySetNode* node = GetFirstEasySet(list); node; node = node->Next)
        count += node->Kind == kind;
    return count;
}

// An empty list (Last none) also gets the node as First. The node's old links are overwritten, so
// it must already be unlinked from any other list.
void LinkAtEnd(EasySetList* list, EasySetNode* node) {
    node->Previous = list->Last;
    node->Next = nullptr;
    if (list->Last)
        list->Last->Next = node;
    else
        list->First = node;
    list->Last = node;
}

} // namespace

EasySetList* CreateEasySetList() {
    // LPTR zero-fills, so First, Last and Current all start as none.
    return static_cast<EasySetList*>(LocalAlloc(LPTR, sizeof(EasySetList)));
}

void ClearEasySetList(EasySetList* list) {
    if (!list)
        return;
    for (EasySetNode* node = list->First; node;) {
        // Next is read before the node is freed, since its memory is gone after LocalFree.
        EasySetNode* next = node->Next;
        LocalFree(node);
        node = next;
    }
    *list = EasySetList{};
}

void FreeEasySetList(EasySetList* list) {
    ClearEasySetList(list);
    // The nodes are freed first, since the list holds the only links to them.
    LocalFree(list);
}

EasySetNode* AppendEasySet(EasySetList* list, const EasySetRecord* record, int32_t kind) {
    if (!list || !IsValidEasySetRecord(record))
        return nullptr;
    auto* node = static_cast<EasySetNode*>(LocalAlloc(LPTR, sizeof(EasySetNode)));
    if (!node)
        return nullptr;
    node->Kind = kind;
    // The node keeps its own copy and no pointer to the caller's record.
    std::memcpy(&node->Record, record, sizeof node->Record);
    LinkAtEnd(list, node);
    return node;
}

DWORD CountEasySets(const EasySetList* list) {
    DWORD count = 0;
    for (EasySetNode* node = GetFirstEasySet(list); node; node = node->Next)
        ++count;
    return count;
}

DWORD CountSharedEasySets(const EasySetList* list) {
    return CountOfKind(list, kEasySetShared);
}

DWORD CountPersonalEasySets(const EasySetList* list) {
    return CountOfKind(list, kEasySetPersonal);
}

EasySetNode* GetFirstEasySet(const EasySetList* list) {
    return list ? list->First : nullptr;
}

EasySetNode* GetNextEasySet(const EasySetNode* node) {
    return node ? node->Next : nullptr;
}

EasySetNode* GetCurrentEasySet(const EasySetList* list) {
    return list ? list->Current : nullptr;
}

EasySetNode* SelectEasySetByIndex(EasySetList* list, DWORD index) {
    if (!list)
        return nullptr;
    EasySetNode* node = list->First;
    // Walks index steps from First; index 2 on a two-node list runs off the end, so none becomes
    // current.
    for (; node && index > 0; --index)
        node = node->Next;
    return list->Current = node;
}

BOOL SelectEasySet(EasySetList* list, EasySetNode* node) {
    // A null node ends the loop at once, giving FALSE with Current kept; the walk proves the node
    // is in this list before making it current.
    for (EasySetNode* at = GetFirstEasySet(list); at && node; at = at->Next) {
        if (at == node) {
            list->Current = node;
            return TRUE;
        }
    }
    return FALSE;
}

EasySetNode* FindEasySet(const EasySetList* list, const char* name, int32_t kind) {
    // A null name ends the loop before any comparison, giving none.
    for (EasySetNode* node = GetFirstEasySet(list); node && name; node = node->Next) {
        if (node->Kind == kind && SameBoundedText(node->Record.Name, name, kEasySetNameBytes))
            return node;
    }
    return nullptr;
}

void MoveEasySetToEnd(EasySetList* from, EasySetNode* node, EasySetList* to) {
    // Bridges the neighbours; no Previous means the node was First, no Next means it was Last. The
    // node must belong to `from`, which is not checked.
    if (node->Previous)
        node->Previous->Next = node->Next;
    else
        from->First = node->Next;
    if (node->Next)
        node->Next->Previous = node->Previous;
    else
        from->Last = node->Previous;
    LinkAtEnd(to, node);
}
