#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace corvinel::core {

// An observer's place in a subject's list, ended by going out of scope. It
// ends on its own when the subject goes first, so members and child objects
// may go in any order.
class [[nodiscard]] Subscription final {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> subject, std::function<void()> end)
        : m_subject(std::move(subject)), m_end(std::move(end)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            m_subject = std::move(other.m_subject);
            m_end = std::move(other.m_end);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

  private:
    void cancel() noexcept {
        if (!m_subject.expired() && m_end) {
            m_end();
        }
        m_subject.reset();
    }

    std::weak_ptr<void> m_subject;
    std::function<void()> m_end;
};

// The observers of one subject, told of a change in the order they came.
template <typename Observer>
class ObserverList final {
  public:
    Subscription subscribe(Observer& observer) {
        m_observers->push_back(&observer);
        return Subscription(m_observers, [observers = m_observers.get(), &observer] {
            std::erase(*observers, &observer);
        });
    }

    // Calls call(Observer&) for each.
    template <typename Call>
    void notify(Call call) const {
        for (Observer* observer : *m_observers) {
            call(*observer);
        }
    }

  private:
    std::shared_ptr<std::vector<Observer*>> m_observers =
        std::make_shared<std::vector<Observer*>>();
};

}  // namespace corvinel::core
