#pragma once

#include <QHash>

// Values computed once per key and kept for the next ask, up to a number of keys: when it
// is full, it starts anew.
template <class Key, class Value> class BoundedCache {
public:
    explicit BoundedCache(qsizetype most) : most_(most) {}

    template <class Compute> const Value& valueOf(const Key& key, Compute&& compute) {
        const auto known = values_.constFind(key);
        if (known != values_.constEnd())
            return *known;
        if (values_.size() >= most_)
            values_.clear();
        return values_[key] = compute();
    }

private:
    qsizetype most_;
    QHash<Key, Value> values_;
};
