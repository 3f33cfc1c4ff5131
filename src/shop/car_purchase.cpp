/*
 * Decides what a BUY does and words the answer, without changing any state. The caller passes in
 * the profile values, gets a verdict, and uses it both for the text and, through buys(), to decide
 * whether to pay.
 */
#include "shop/car_purchase.hpp"

namespace sl {

// The first matching test wins, so owning car 3 and looking at car 1 is garbage whatever the cash.
// Owned 1, pre-owned 0 and looked 2 give at_auction.
car_verdict car_purchase::judge(int owned, int pre_owned, int looked, float cash, const std::vector<int>& prices) {
    if (owned == looked) return car_verdict::second_car;
    if (owned > looked) return car_verdict::garbage;
    // The list sells only the car it saw last: a second car bought before
    // it opens again would lose the one in between.
    if (owned != -1 && owned != pre_owned) return car_verdict::at_auction;
    // Guards the index used next; an empty price list ends here.
    if (looked < 0 || looked >= static_cast<int>(prices.size())) return car_verdict::no_price;
    // Cash equal to the price is enough.
    if (cash < static_cast<float>(prices[static_cast<std::size_t>(looked)])) return car_verdict::not_enough;
    // A first purchase of car 2 counts as bought, since first_car needs car 0.
    return owned == -1 && looked == 0 ? car_verdict::first_car : car_verdict::bought;
}

std::string car_purchase::text(car_verdict v, bool english) {
    switch (v) {
    case car_verdict::first_car:
        return english ? "Congratulation!\nYou purchased your first car.\nNow you can start the race!"
                       : "恭喜!\n你购买了你的第一辆车!\n你现在可以参加比赛了!";
    case car_verdict::bought: return english ? "Congratulation!\nYou purchased this car!" : "恭喜!\n你购买了这辆车!";
    case car_verdict::not_enough: return english ? "Not enough money!" : "没有足够的金币!";
    case car_verdict::second_car: return english ? "You don’t need a second car!" : "你不需要第二辆车!";
    case car_verdict::garbage:
        return english ? "You don’t need this piece of garbage." : "你不需要这堆垃圾!\n其他车好多了!";
    case car_verdict::at_auction:
        return english ? "Your old car is still at the auction.\nVisit the event list first."
                       : "你的旧车还在拍卖中。\n请先回到比赛列表。";
    case car_verdict::no_price: break;
    }
    return english ? "The price list could not be read.\nNothing was bought." : "无法读取价格表。\n没有购买任何东西。";
}

}  // namespace sl
