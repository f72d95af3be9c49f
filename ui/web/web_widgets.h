// The page's functions that the web backend builds and drives controls with (web_widgets.js), and the
// backend's functions that the page calls back with user input. Lengths are the plan's pixels; strings
// are UTF-8. They know nothing of the design or the window layer.
#pragma once

#include <cstdint>

extern "C" {

int slf_dots_per_inch();
// Makes the hidden window and returns its generation, which every later event of it carries; closable: a
// window after the page's first, with a close box (on a phone, the panel's way back).
int slf_build_window(const char* caption, int width, int height, const char* face, double points, int weight,
                     int dotsPerInch, int closable);
// The page shows a window of each generation; the calls below are about this one until the next slf_use.
void slf_use(int generation);
// The text box whose tooltip is shown as text where nothing hovers; the controls as they are read.
void slf_working_of(int id);
void slf_read_order(int id);
// A text box's menu, an entry at a time: action a ui::MenuAction, command its number for a command.
void slf_menu_entry(int id, int action, const char* text, int command);
// The one-column plan, in CSS pixels: begun, each control, each menu command as a button, the working,
// ended; or the designed window again, its frame then placed at a point of the page.
void slf_layout_begin(int width, int height);
void slf_layout_control(int id, int shown, int left, int top, int width, int height, double fontPixels,
                        int lineHeight, int flowsIn, const char* before, int belowWorking);
void slf_layout_command(int box, int command, const char* text, int left, int top, int width, int height,
                        double fontPixels);
void slf_layout_working(int left, int top, int width, double fontPixels);
void slf_layout_end();
void slf_layout_designed();
void slf_place(int x, int y);
// The page's width in CSS pixels as the window is made, without waiting for a layout.
int slf_page_width();
// kind: the ControlKind; parent -1 for the window; face null for the window font; colour 0xRRGGBB or -1;
// stackPosition: its place in the plan's raise order; name null for no name.
void slf_make_control(int id, int kind, int parent, int left, int top, int width, int height,
                      const char* text, const char* face, double points, int weight, int colour, int centre,
                      int tabPosition, int stackPosition, const char* name, int link);
// The most UTF-16 units that typing or a paste leaves in a text box; readOnly: the user cannot type over it.
void slf_set_limit(int id, int limit, int readOnly);
// A rectangle of a line's planned pixels, in the line's own box.
void slf_line_run(int id, int left, int top, int width, int height);
// The window's outer size and the page's, in the plan's pixels: width, height, page width, page height.
void slf_sizes(int* out);
// Shows the window, the first time at this origin in the page with the focus to focus (-1: none).
void slf_show(int first, int x, int y, int focus);
void slf_focus(int id, int selectText);
void slf_destroy();
char* slf_text(int id);  // malloc'd; null when out of memory
void slf_set_text(int id, const char* text);
void slf_move_top(int id, int top);
void slf_set_scroll(int id, int value, int max);
void slf_error_box(const char* caption, const char* message);
void slf_open_address(const char* address);
void slf_copy(const char* text);
// 1 the hand, 0 the arrow, -1 none; returns the previous shape, or -1 when the pointer is over no element.
int slf_set_cursor(int hand);

// The page's calls into the backend. Events of a window whose generation is gone are dropped.
void slf_web_event(int generation, int id, int event, int button, int shift, int x, int y);
void slf_web_scroll(int generation, int id, int value);            // the thumb let go at this value
void slf_web_scroll_request(int generation, int id, int request);  // a ui::ScrollRequest
void slf_web_wheel(int generation, int id, int notches);
// A key on the focused control (-1: the window), key a ui::KeyName; 1 when the page must not act on it.
int slf_web_key(int generation, int focused, int key, int down, int repeat, int shift, int controlOrAlt);
char* slf_web_tooltip(int generation, int id);  // malloc'd, or null for no tooltip
void slf_web_close(int generation);
void slf_web_resized(int generation, int cssWidth);  // the page's width now
void slf_web_command(int generation, int id, int command);
int slf_web_command_enabled(int generation, int id, int command);  // 1 enabled
}
