/*
 * Saves a printer's favourite lists as one guarded transaction over two stores: the user's key for
 * personal favourites and the order, and the printer data for shared ones. The Save functions
 * build blobs and an order from a list; WriteEasySetSave opens just the stores its parts need,
 * sizes a guarded run for each, writes the parts in turn and lets FinishSave flush or put back.
 * The BOOL wrappers turn its error into FALSE with the last error set.
 */
#include "easyset_save.h"

namespace {

// The parts in turn, personal, shared and order, each through the writes of its store.
DWORD WriteParts(GuardedWrites& user, GuardedWrites& shared, const EasySetSave& save) {
    DWORD result = ERROR_SUCCESS;
    if (save.personal)
        result = WriteEasySetBlob(user, save.personal);
    // Each part is written only after the one before succeeded, so the result is the first
    // failure.
    if (result == ERROR_SUCCESS && save.shared)
        result = WriteEasySetBlob(shared, save.shared);
    if (result == ERROR_SUCCESS && save.order)
        result = WriteEasySetOrder(user, save.order);
    return result;
}

BOOL Saved(DWORD result) {
    // Only a failure touches the last error; success leaves it as it was.
    if (result != ERROR_SUCCESS)
        SetLastError(result);
    return result == ERROR_SUCCESS;
}

// Collects the chosen parts of the list and saves them as one.
BOOL SaveParts(const EasySetList* list, LPCWSTR maker, LPCWSTR printerName, bool shared,
               bool personal, bool order) {
    EasySetBlob* sharedBlob = nullptr;
    EasySetBlob* personalBlob = nullptr;
    EasySetOrderList orderList = {};
    // A null list skips every step below and yields ERROR_INVALID_PARAMETER.
    DWORD result = list ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    if (result == ERROR_SUCCESS && shared)
        result = CollectEasySetBlob(list, kEasySetShared, &sharedBlob);
    if (result == ERROR_SUCCESS && personal)
        result = CollectEasySetBlob(list, kEasySetPersonal, &personalBlob);
    if (result == ERROR_SUCCESS && order)
        CollectEasySetOrder(list, &orderList);
    // The order is passed only when chosen, so an unchosen order stays as stored.
    if (result == ERROR_SUCCESS)
        result = WriteEasySetSave(maker, printerName,
                                  {sharedBlob, personalBlob, order ? &orderList : nullptr});
    // Freed on every path; a blob that was never collected is still null.
    LocalFree(sharedBlob);
    LocalFree(personalBlob);
    return Saved(result);
}

} // namespace

DWORD WriteEasySetSave(LPCWSTR maker, LPCWSTR printerName, const EasySetSave& save) {
    // The user's key is needed for personal favourites or the order.
    bool user = save.personal || save.order;
    UserKeyStore userStore;
    AdminPrinterStore printerStore(printerName);
    // A store that is not needed is not opened; the first failing open is returned.
    if (DWORD opened = user ? userStore.Open(maker, printerName, true) : ERROR_SUCCESS)
        return opened;
    if (DWORD opened = save.shared ? printerStore.Open() : ERROR_SUCCESS)
        return opened;
    // Personal favourites and an order together reserve kEasySetValues + 51 user values.
    DWORD userValues =
        (save.personal ? kEasySetValues : 0) + (save.order ? kEasySetOrderWrites : 0);
    GuardedWrites userWrites(userStore, userValues, kEasySetValueBytes);
    GuardedWrites sharedWrites(printerStore, save.shared ? kEasySetValues : 0, kEasySetValueBytes);
    // The guarded runs could not be set up; nothing has been written yet.
    if (!userWrites.Ready() || !sharedWrites.Ready())
        return ERROR_NOT_ENOUGH_MEMORY;
    // The user's key is flushed first, then the printer's data as it closes.
    return FinishSave(WriteParts(userWrites, sharedWrites, save), {&userStore, &printerStore},
                      {&userWrites, &sharedWrites});
}

BOOL SaveEasySets(const EasySetList* list, LPCWSTR maker, LPCWSTR printerName, bool shared,
                  bool personal) {
    // The order is always saved along with the chosen kinds.
    return SaveParts(list, maker, printerName, shared, personal, true);
}

BOOL SaveSharedEasySets(const EasySetList* list, LPCWSTR printerName) {
    // No maker is needed, since only the printer data is written.
    return SaveParts(list, nullptr, printerName, true, false, false);
}

BOOL SavePersonalEasySets(const EasySetList* list, LPCWSTR maker, LPCWSTR printerName) {
    return SaveParts(list, maker, printerName, false, true, false);
}

BOOL SaveEasySetOrder(const EasySetList* list, LPCWSTR maker, LPCWSTR printerName) {
    return SaveParts(list, maker, printerName, false, false, true);
}

BOOL WritePersonalEasySetBlob(LPCWSTR maker, LPCWSTR printerName, const EasySetBlob* blob) {
    if (!blob)
        return Saved(ERROR_INVALID_PARAMETER);
    // Only the personal part is set; shared and order stay null and are left as stored.
    return Saved(WriteEasySetSave(maker, printerName, {nullptr, blob, nullptr}));
}

BOOL WriteEasySetOrder(LPCWSTR maker, LPCWSTR printerName, const EasySetOrderList* order) {
    // Checked here too, so a bad count is refused before any store opens.
    if (!order || order->Count > kEasySetOrderEntries)
        return Saved(ERROR_INVALID_PARAMETER);
    return Saved(WriteEasySetSave(maker, printerName, {nullptr, nullptr, order}));
}
