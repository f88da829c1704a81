#pragma once
// What a LANDAP change request can carry, by generation. Forms and dialogs check a new password
// against these before anything is sent, so a refusal names the limit the request would break.

#include "device/LandapMessage.h"

namespace LandapLimits {
// Generation 1.5 derives its key from "password:MAC" in 32 bytes: 19 bytes of UTF-8 are left
// for the password.
inline constexpr int kGeneration15PasswordBytes = 32 - 13;
// A generation-1 text travels as Base64 in a 64-character slot: 48 bytes of UTF-8.
inline constexpr int kGeneration1SlotBytes = LandapMessage::kSlotLength / 4 * 3;
static_assert(kGeneration1SlotBytes == 48);
} // namespace LandapLimits
