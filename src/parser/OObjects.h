// Object collections of the formula parser: ordered lists of object
// references with an owning, a non-owning and a sorted variant.
#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

// An ordered list that owns its items: deleting an entry or clearing the
// list frees the items through FreeItem.
template <class T>
class TOCollection {
public:
    explicit TOCollection(int capacity) { FItems.reserve(capacity > 0 ? capacity : 0); }
    virtual ~TOCollection() { Clear(); }
    TOCollection(const TOCollection&) = delete;
    TOCollection& operator=(const TOCollection&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    T* Items(int index) const { return FItems[static_cast<size_t>(index)]; }
    T* operator[](int index) const { return Items(index); }

    // Appends an item (the list takes it over when it owns its items).
    int Add(T* item)
    {
        FItems.push_back(item);
        return Count() - 1;
    }
    void InsertAt(int index, T* item) { FItems.insert(FItems.begin() + index, item); }
    // Replaces the reference at index without freeing the old item.
    void Put(int index, T* item) { FItems[static_cast<size_t>(index)] = item; }
    // Removes the reference at index without freeing its item.
    T* Extract(int index)
    {
        T* item = FItems[static_cast<size_t>(index)];
        FItems.erase(FItems.begin() + index);
        return item;
    }
    // Removes the entry at index and frees its item.
    void AtFree(int index) { FreeItem(Extract(index)); }
    // Removes the entries [index, index + count) without freeing them.
    void ExtractRange(int index, int count)
    {
        FItems.erase(FItems.begin() + index, FItems.begin() + index + count);
    }
    // Exchanges the references with those of items; frees nothing.
    void Swap(std::vector<T*>& items) { FItems.swap(items); }

    // Frees every item in index order and empties the list, also when freeing
    // one of them fails.
    virtual void Clear()
    {
        std::vector<T*> items;
        items.swap(FItems);
        for (T* item : items) {
            try {
                FreeItem(item);
            } catch (...) {
            }
        }
    }

    virtual void FreeItem(T* item) { delete item; }

protected:
    std::vector<T*> FItems;
};

// The same list, never freeing its items.
template <class T>
class TNoOwnerCollection : public TOCollection<T> {
public:
    using TOCollection<T>::TOCollection;
    ~TNoOwnerCollection() override { this->FItems.clear(); }
    void FreeItem(T*) override {}
};

// An owning list kept in ascending order of a key.
template <class T, class Key>
class TSortedCollection : public TOCollection<T> {
public:
    using TOCollection<T>::TOCollection;

    bool Duplicates = false;

    virtual int Compare(const Key& key1, const Key& key2) const = 0;
    virtual Key KeyOf(const T* item) const = 0;

    // Binary search: returns whether the key was found; index is the matching
    // entry (the first one with Duplicates on) or the insertion point.
    virtual bool Search(const Key& key, int& index) const
    {
        int lo = 0, hi = this->Count() - 1;
        bool found = false;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            int c = Compare(KeyOf(this->Items(mid)), key);
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
                if (c == 0) {
                    found = true;
                    if (!Duplicates) lo = mid;
                }
            }
        }
        index = lo;
        return found;
    }

    virtual int IndexOf(const T* item) const
    {
        int index;
        if (!Search(KeyOf(item), index)) return -1;
        if (Duplicates)
            while (index < this->Count() && this->Items(index) != item) ++index;
        return index < this->Count() ? index : -1;
    }

    // Inserts the item at its place; with the key present and Duplicates off
    // nothing is inserted and false is returned (the caller keeps the item).
    virtual bool Insert(T* item)
    {
        int index;
        if (!Search(KeyOf(item), index) || Duplicates) {
            this->InsertAt(index, item);
            return true;
        }
        return false;
    }

    // Inserts many items in one merge instead of one shifting insertion each:
    // items come sorted by key, no two share a key and none has the key of an
    // entry (the list takes them over).
    void InsertSorted(const std::vector<T*>& items)
    {
        if (items.empty()) return;
        std::vector<T*> merged;
        merged.reserve(this->FItems.size() + items.size());
        std::merge(this->FItems.begin(), this->FItems.end(), items.begin(), items.end(), std::back_inserter(merged),
                   [this](const T* a, const T* b) { return Compare(KeyOf(a), KeyOf(b)) < 0; });
        this->FItems.swap(merged);
    }

    // Frees the entry with the item's key, if any, then inserts the item.
    virtual bool ReplaceItem(T* item)
    {
        int index;
        if (Search(KeyOf(item), index)) this->AtFree(index);
        return Insert(item);
    }
};
