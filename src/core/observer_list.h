#pragma once

#include <algorithm>
#include <vector>

namespace corvinel::core {

// The observers of one subject, told of a change in the order they came.
// An observer must be removed before it goes.
template <typename Observer>
class ObserverList final {
  public:
    void add(Observer& observer) { m_observers.push_back(&observer); }
    void remove(Observer& observer) noexcept { std::erase(m_observers, &observer); }

    // Calls call(Observer&) for each.
    template <typename Call>
    void notify(Call call) const {
        for (Observer* observer : m_observers) {
            call(*observer);
        }
    }

  private:
    std::vector<Observer*> m_observers;
};

}  // namespace corvinel::core
