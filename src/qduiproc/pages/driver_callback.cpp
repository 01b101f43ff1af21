/*
 * Builds a callback block on the stack from the page data block and adds the printer page's
 * installed options and user block when the context has them. It then passes that block, with the
 * reason, to the plug-in's common-UI callback.
 */
#include "driver_callback.h"

void NotifyDriverCallback(const PageContext* context, WORD reason) {
    PageDataBlock* block = GetPageDataBlock(context);
    if (!block)
        return;
    PageCallbackBlock pages = {block->SheetHandle,   nullptr, block->SheetParam,
                               block->SheetFunction, nullptr, nullptr};
    if (DevicePageContext* device = GetDevicePageContext(context)) {
        pages.InstalledOptions = &device->InstalledOptions;
        pages.UserInfo = &device->UserInfo;
    }
    POEMCUIPPARAM common = block->CommonUiParam;
    if (!common || !common->OEMCUIPCallback)
        return;
    CPSUICBPARAM callback = {};
    callback.Reason = reason;
    callback.UserData = reinterpret_cast<ULONG_PTR>(&pages);
    common->OEMCUIPCallback(&callback, common);
}
