#pragma once
#include "foundation/message_host.hpp"
#include "shop/list_round_button.hpp"

namespace sl {

// The event list's way to the garage, open once a car is owned.
class button_garage_s : public list_round_button, public message_host {
public:
    button_garage_s() : list_round_button(-1.5f, "GO TO GARAGE", "车库") {}
    const MessageTable& messages() const override;

protected:
    void go() override;
};

}  // namespace sl
