#pragma once

#include <QHash>

// Values computed once per key and kept for the next ask, up to a number of keys: when it
// is full, it starts anew. A value handed out may be added to until the next ask.
template <class Key, class Value> class BoundedCache {
public:
    explicit BoundedCache(qsizetype most) : most_(most) {}

    template <class Compute> Value& valueOf(const Key& key, Compute&& compute) {
        const auto known = values_.find(key);
        if (known != values_.end())
            return *known;
        if (values_.size() >= most_)
            values_.clear();
        return values_[key] = compute();
    }

private:
    qsizetype most_;
    QHash<Key, Value> values_;
};
