#pragma once
// One camera of the camera table's list as the password dialogs and the preview see it: the
// shared list, the row, and the record as it was when the window opened. The list is refilled
// in place by every discovery, so a dialog that outlives its window writes its result only while
// that row still holds the same camera (same MAC and address); otherwise the result is dropped.

#include "device/HttpConfig.h"
#include "device/TCameraInfo.h"

#include <cstddef>
#include <memory>

struct CameraRecordRef {
    std::shared_ptr<TCameraInfoList> list;
    std::size_t row = 0;
    TCameraInfo opened;

    CameraRecordRef() = default;
    CameraRecordRef(std::shared_ptr<TCameraInfoList> cameras, std::size_t index)
        : list(std::move(cameras))
        , row(index)
    {
        if (list && row < list->size())
            opened = (*list)[row];
    }
    // A camera that belongs to no list (tests, a lone preview).
    static CameraRecordRef standalone(const TCameraInfo& camera)
    {
        return CameraRecordRef(std::make_shared<TCameraInfoList>(TCameraInfoList{camera}), 0);
    }

    // The live record, or null when the row no longer holds the camera.
    TCameraInfo* get() const
    {
        if (!list || row >= list->size())
            return nullptr;
        TCameraInfo& now = (*list)[row];
        if (now.mac != opened.mac || now.ip != opened.ip)
            return nullptr;
        return &now;
    }
};
