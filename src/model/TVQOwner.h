// The back-pointer from a record to the record it belongs to: a tag's project, a
// message's panel, a panel's project. As a member it gives a record's defaulted special
// members the owner rules, so no copy, move or assignment lists its fields to keep them:
// a copy (or a moved-to record) belongs where its source does, and an assignment keeps
// the target's owner, the target staying where it is and taking only the values.
#pragma once

namespace vq {

template <class T>
class TVQOwner {
public:
    TVQOwner() noexcept = default;
    explicit TVQOwner(T* owner) noexcept : owner_(owner) {}
    TVQOwner(const TVQOwner&) noexcept = default;
    TVQOwner(TVQOwner&&) noexcept = default;
    // Both keep this owner: the owner is where a record lives, not one of its values.
    TVQOwner& operator=(const TVQOwner&) noexcept { return *this; }
    TVQOwner& operator=(TVQOwner&&) noexcept { return *this; }
    // Assigning a pointer would look like re-owning and do nothing: Set says it.
    TVQOwner& operator=(T*) = delete;
    ~TVQOwner() = default;

    // Re-owning, when the record has moved to another owner.
    void Set(T* owner) noexcept { owner_ = owner; }
    T* Get() const noexcept { return owner_; }

private:
    T* owner_ = nullptr;
};

}  // namespace vq
