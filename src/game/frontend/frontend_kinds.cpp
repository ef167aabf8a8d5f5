/*
 * Fills the kind registry with the classes, pictures and per-kind settings behind the front end's
 * screens, so that the room code can later create objects by id or by name. One KindBook takes the
 * entries; the setup function given with an entry runs on a new object after it has been handed
 * its context, and sets labels, indices and actions. The names used here have to match those the
 * layout functions put on the screens, since both are looked up in the same name table. Simple
 * buttons share the ActionButton class and differ only in the action they carry, while numbered
 * families such as shop columns and skin slots are registered in loops.
 */
#include "game/common/front_kinds.h"
#include "game/common/front_rooms.h"
#include "game/common/kinds.h"
#include "game/frontend/ads.h"
#include "game/frontend/art.h"
#include "game/frontend/finds.h"
#include "game/frontend/frontend.h"
#include "game/frontend/kind_book.h"
#include "game/frontend/lobby.h"
#include "game/frontend/login_form.h"
#include "game/frontend/menu.h"
#include "game/frontend/mods.h"
#include "game/frontend/saves.h"
#include "game/frontend/shop.h"
#include "game/frontend/skins_screen.h"
#include "game/frontend/vault.h"

namespace cf::front {
namespace {

// A plain picture that does nothing.
class Picture final : public FrontInstance {};

void go(ActionButton& b, RoomId room) {
  b.engine().goto_room(room);
}

// A link's picture says where it leads; its label under it names the place.
void link(KindBook& book, std::string_view kind, std::string_view sprite, const std::string& label,
          const std::string& url) {
  // Label and url are captured by value, because the setup runs whenever such an object is made,
  // long after the references passed in here may have gone. The inner action holds its own copy of
  // the url for the same reason.
  book.add<ActionButton>(kind, art::id_of(sprite), [label, url](ActionButton& b) {
    b.configure(label, [url](ActionButton& me) { me.engine().system().open_url(url); });
    b.label_dy = 56;
  });
}

// Covers the common case of an ActionButton with only a label and an action. A button that also
// needs a label offset is registered in full instead, as newsbt is.
void button(KindBook& book, std::string_view kind, std::string_view sprite,
            const std::string& label, const ActionButton::Action& action) {
  book.add<ActionButton>(kind, art::id_of(sprite),
                         [label, action](ActionButton& b) { b.configure(label, action); });
}

}  // namespace

void register_kinds(KindRegistry& registry, FrontContext* const& ctx,
                    const FrontSettings& settings) {
  // The book may go at the end of this function: the makers it registers keep the address of the
  // caller's context pointer, not of the book. That pointer is read when an object is made, so it
  // may still be null now. The settings differ, as their addresses are copied during registration
  // and must be filled in before this call.
  KindBook book(registry, ctx);
  using namespace rooms;
  // Kinds of the shared table.
  book.add<Logo>(kinds::logo, "logo", art::id_of("spr_logo"));
  // The lobby draws its own lines of text in on_draw, so it is registered with an empty sprite id.
  book.add<Lobby>(kinds::lobby, "lobby", SpriteId{});
  book.add<NicknameField>(kinds::nickname_field, "nickname_field", art::id_of("spr_field"));
  book.add<LoginWindowOpener>(kinds::login, "login", SpriteId{});
  book.add<Interstitial>(kinds::inter, "inter", SpriteId{});
  // The kind tables count from 0, while names and FindPickup::number count from 1: i = 0 gives
  // tumbra_pickup1 and gem_pickup1, both with number 1. The cube is listed as the contact kind of
  // both families.
  for (int i = 0; i < kFinds; ++i) {
    book.add<FindPickup>(
        kinds::tumbra_pickup(i), "tumbra_pickup" + std::to_string(i + 1), art::id_of("spr_tumbra"),
        [i](FindPickup& f) { f.number = i + 1; }, std::vector<KindId>{kinds::cube});
    book.add<FindPickup>(
        kinds::gem_pickup(i), "gem_pickup" + std::to_string(i + 1), art::id_of("spr_gem"),
        [i](FindPickup& f) {
          f.number = i + 1;
          // Both families share one class and the same numbers, so this flag is what tells gem 3
          // from tumbra 3.
          f.gem = true;
        },
        std::vector<KindId>{kinds::cube});
  }
  // The login form.
  book.add<PasswordField>("password_field", art::id_of("spr_field"));
  book.add<LoginButton>("loginbt", art::id_of("spr_button"),
                        [](LoginButton& b) { b.label = "Login"; });
  // A copy for the button's action to keep, since the action runs at a press and must not depend
  // on the settings reference.
  const std::string web = settings.web_address;
  button(book, "registerbt", "spr_button", "Register", [web](ActionButton& b) {
    // Hiding the form only clears visible and leaves the button in the room, so the action checks
    // it before opening the page.
    if (b.visible) b.engine().system().open_url(web + std::string(service::kRegistrationPath));
  });
  book.add<ServerStatus>("serverstatus", SpriteId{});
  // The menu.
  book.add<PlayButton>("play_button", art::id_of("spr_button"),
                       [](PlayButton& b) { b.label = "Play"; });
  // The shop opens only if the service check passes; the skins and vault buttons below change room
  // without it.
  button(book, "shopbt", "spr_button", "Shop", [](ActionButton& b) {
    if (service_ready_or_explain(b)) go(b, rm_shop);
  });
  button(book, "iconsbt", "spr_button", "Skins", [](ActionButton& b) { go(b, rm_icons); });
  button(book, "gotovault", "spr_button", "Vault", [](ActionButton& b) { go(b, rm_vault); });
  book.add<ActionButton>("newsbt", art::id_of("spr_news"), [](ActionButton& b) {
    b.configure("News!", [](ActionButton& me) { go(me, rm_news); });
    b.label_dy = 56;
  });
  book.add<Picture>("lobbybt", art::id_of("spr_lobbybt"));
  button(book, "exit_button", "spr_button", "Exit",
         [](ActionButton& b) { b.engine().request_end(); });
  book.add<SoundButton>("sound_button", art::id_of("spr_sound_on"));
  book.add<Picture>("soundbar", art::id_of("spr_soundbar"));
  book.add<VolumeKnob>("scontrol", art::id_of("spr_volknob"));
  book.add<FullscreenToggle>("fscr", art::id_of("spr_fullscreen_off"));
  book.add<LogoutButton>("logout", art::id_of("spr_logout"));
  book.add<UpdateButton>("update_button", art::id_of("spr_button"),
                         [](UpdateButton& b) { b.label = "Update"; });
  book.add<DonationButton>("donating", art::id_of("spr_donating"));
  link(book, "yt", "spr_video", "Video", settings.video_url);
  link(book, "tw", "spr_blog", "Blog", settings.microblog_url);
  link(book, "discord", "spr_chat", "Chat", settings.chat_url);
  // Registered apart from the links above because its label goes elsewhere: y grows downwards, so
  // -130 lifts it above the picture, where the links' 56 puts theirs below.
  book.add<ActionButton>(
      "other_game_button", art::id_of("spr_new_game"),
      [url = settings.other_game_url](ActionButton& b) {
        b.configure("NEW GAME!", [url](ActionButton& me) { me.engine().system().open_url(url); });
        b.label_dx = -20;
        b.label_dy = -130;
        b.label_lift_pressed = 10;
      });
  button(book, "news_button", "spr_icon", "?",
         [](ActionButton& b) { b.engine().dialogs().message("frobex"); });
  for (int i = 1; i <= 3; ++i)
    book.add<NewsLine>("new" + std::to_string(i), SpriteId{}, [i](NewsLine& n) { n.line = i; });
  book.add<BackButton>("back_button", art::id_of("spr_back"), [](BackButton& b) {
    b.label = "Back";
    b.label_dx = 12;  // clear of the arrow on the left
  });
  // The button does not decide who sees it: layout_menu places it only when the player's admin
  // rights are above 0.
  book.add<ActionButton>("modbt", art::id_of("spr_button"), [](ActionButton& b) {
    b.configure("Mods", [](ActionButton& me) { go(me, rm_mods); });
  });
  book.add<Banner>("banner", SpriteId{});
  // The shop.
  for (int c = 0; c < 4; ++c) {
    // One row of kColumns names the offer, price label and buy button of a column, and the three
    // get the same index c, which ties them together. A new column needs a row there, a higher
    // bound here and a place in layout_shop.
    const Column& col = kColumns[static_cast<std::size_t>(c)];
    // The sprite here is only the default one for the column's sort of skin, a cube or a
    // parachute.
    book.add<Offer>(col.offer,
                    col.kind == skins::Cube ? sprites::kDefaultCube : sprites::kDefaultParachute,
                    [c](Offer& o) { o.column = c; });
    book.add<PriceLabel>(col.price_label, art::id_of("spr_pricetag"),
                         [c](PriceLabel& p) { p.column = c; });
    book.add<BuyButton>(col.buy, art::id_of("spr_button"), [c](BuyButton& b) {
      b.column = c;
      b.label = "Buy";
    });
  }
  book.add<BalanceLabel>("orbshop_label", art::id_of("spr_orbshop"));
  // The skins screen.
  for (int i = 1; i <= 10; ++i)
    book.add<SkinSlot>("own" + std::to_string(i), SpriteId{skins::kFirstCube},
                       [i](SkinSlot& s) { s.index = i; });
  // The index starts again at 1 for parachutes, so own2 and owns2 both hold 2 and only the
  // parachute flag separates them.
  for (int i = 1; i <= 3; ++i)
    book.add<SkinSlot>("owns" + std::to_string(i), SpriteId{skins::kFirstParachute},
                       [i](SkinSlot& s) {
                         s.index = i;
                         s.parachute = true;
                       });
  struct Pager {
    std::string_view kind;
    int delta;
    bool parachute;
    const char* label;
  };
  // The steps equal the slot counts registered above, 10 cubes and 3 parachutes, with the sign
  // giving the direction. Changing the number of slots means changing the matching pair of steps
  // too.
  for (const Pager& p : {Pager{"pageminus", -10, false, "<"}, Pager{"pageplus", 10, false, ">"},
                         Pager{"pageb_button", -3, true, "<"}, Pager{"pagebplus", 3, true, ">"}})
    book.add<PageButton>(p.kind, art::id_of("spr_icon"), [p](PageButton& b) {
      b.delta = p.delta;
      b.parachute = p.parachute;
      b.label = p.label;
    });
  book.add<Preview>("playernamer", sprites::kDefaultCube);
  book.add<GemReward>("eventcube", SpriteId{skins::kGemCube});
  // The vault.
  book.add<VaultBox>("vaultbox", art::id_of("spr_field"));
  book.add<VaultButton>("vaultp", art::id_of("spr_vaultp"));
  book.add<VaultPopup>("secreter", art::id_of("spr_secreter"));
  // The moderators' panel.
  for (int i = 0; i < 4; ++i)
    book.add<PanelBox>("icon" + std::to_string(i + 1), art::id_of("spr_field"),
                       [i](PanelBox& b) { b.box = kFirstPriceBox + i; });
  // The ban box shares its class with the four price boxes, which take consecutive numbers from
  // kFirstPriceBox, so icon3 has kFirstPriceBox + 2. kBanBox has to stay outside that run.
  book.add<PanelBox>("ban", art::id_of("spr_field"), [](PanelBox& b) { b.box = kBanBox; });
  struct PickerRow {
    std::string_view kind;
    bool parachute;
    const char* title;
    std::string_view prev, next;
  };
  // A row ties a picker to its two arrows by name. The views and titles point at string literals,
  // so the copies of the row held by the setup functions stay valid after this loop ends.
  for (const PickerRow& p : {PickerRow{"cube1mod", false, "Cube 1", "ch1", "ch2"},
                             PickerRow{"cube2mod", false, "Cube 2", "chb1", "chb2"},
                             PickerRow{"para1mod", true, "para1", "chp1", "chp2"},
                             PickerRow{"para2mod", true, "para2", "chpb1", "chpb2"}}) {
    book.add<SkinPicker>(p.kind, SpriteId{1}, [p](SkinPicker& s) {
      s.parachute = p.parachute;
      s.title = p.title;
    });
    // The pass with -1 registers the row's prev name with "<", the pass with 1 its next name with
    // ">". For cube1mod these are ch1 and ch2, and both carry cube1mod as the picker they act on.
    for (int d : {-1, 1})
      book.add<PickerArrow>(d < 0 ? p.prev : p.next, art::id_of("spr_icon"),
                            [p, d](PickerArrow& a) {
                              a.picker = p.kind;
                              a.delta = d;
                              a.label = d < 0 ? "<" : ">";
                            });
  }
  // The button's name comes from kSendRows and its row is the index into that same table, so the
  // order there decides which row a button sends.
  for (int i = 0; i < 4; ++i)
    book.add<SendButton>(kSendRows[static_cast<std::size_t>(i)].button, art::id_of("spr_button"),
                         [i](SendButton& b) {
                           b.row = i;
                           b.label = "Send";
                         });
  book.add<BanButton>("banp", art::id_of("spr_button"), [](BanButton& b) { b.label = "Ban"; });
  book.add<Picture>("frontdeco", SpriteId{});
}

}  // namespace cf::front
