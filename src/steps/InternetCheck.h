#pragma once
// The camera step's Internet check: a plain-HTTP GET of the root page of a well-known public web
// host (kInternetCheckHost, kInternetCheckPort). Any answer means the computer reaches the
// Internet; what it says does not matter. The call blocks (the step relies on the result being
// there when it returns) and ends within kTimeout in every case: looking up the host's name,
// connecting and reading share that one deadline, so a silent name server cannot stretch it.

#include <chrono>

class InternetCheck {
public:
    static constexpr std::chrono::milliseconds kTimeout{30000};

    // timeout: kTimeout, or shorter where a test would not wait that long.
    static bool isInternetAvail(std::chrono::milliseconds timeout = kTimeout);
};
