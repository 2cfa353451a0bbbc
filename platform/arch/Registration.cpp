/*
 * Ties a listener to an object's lifetime: the object's destroy listener keeps a copy of the
 * registration.
 */
#include "platform/arch/Registration.hpp"

#include "platform/scene/Object.hpp"

namespace plat {

Registration& Registration::UnregisterWhenDestroyed(Object& owner) {
    owner.AddDestroyListener([registration = *this]() mutable { registration.Unregister(); });
    return *this;
}

}  // namespace plat
