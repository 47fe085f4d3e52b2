#pragma once

#include "engine/storage/Prefs.h"

namespace engine {

// One player action's writes, committed together: everything written to the store while
// it lives reaches the file on commit(), and is undone if it goes out of scope first
// (an early return, an exception). Scopes inside it join it.
class Transaction {
public:
    explicit Transaction(KeyValueStore& store = prefs()) : store_(store) { store_.beginTransaction(); }
    ~Transaction() {
        if (open_) store_.endTransaction(false);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        if (!open_) return;
        open_ = false;
        store_.endTransaction(true);
    }

private:
    KeyValueStore& store_;
    bool open_ = true;
};

}  // namespace engine
