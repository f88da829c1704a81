#pragma once
// The return code of a LANDAP exchange as its end reports it: the status byte of the recorder's
// reply, or NoReply when no reply ended the exchange. A reply may carry a code not named here;
// such a value is kept as it stands and counts as neither success nor refusal.

enum class LandapResult : int {
    Success = 0,  // the request was accepted
    Rejected = 2, // the user name or password was refused
    NoReply = -1, // nothing answered, or nothing was sent
};
