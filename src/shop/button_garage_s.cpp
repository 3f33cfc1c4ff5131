/*
 * Opens the garage when a car is owned. With car number -1 it shows a message and does not call
 * open(), so allow stays 1 and the button can be pressed again.
 */
#include "shop/button_garage_s.hpp"

#include "foundation/owned_car.hpp"

namespace sl {

void button_garage_s::go() {
    if (owned_car_number() != -1) {
        open("scene_garage");
        return;
    }
    open_message(object(), pick<std::string>("You must buy a car.\nPlease follow to shop.", "你必须买一辆车!\n请进入商店选择!"),
                 message_mode::ok);
}

const MessageTable& button_garage_s::messages() const {
    static const MessageTable t{message_result_entry<button_garage_s>()};
    return t;
}

}  // namespace sl
