/*
 * Writes a web page that draws places as markers with the Google Maps script and the functions of
 * a mapping site. The constructor writes the fixed text and stops inside an open script function,
 * addMarker() adds one drawing call for each accepted place, and finish() closes what is open and
 * starts the drawing. The calls must come in that order, because the text goes straight to the
 * LineWriter. The fixed blocks depend on each other through element ids and unclosed tags, so a
 * change in one often needs a change in another. Text from outside passes through the escaping
 * that suits its place: script string, attribute written by a script, or plain attribute.
 */
#include "mapping/map_page.h"

#include <algorithm>

#include "common/encoding.h"
#include "common/numbers.h"

namespace corvilan::mapping {
namespace {

/// For a JavaScript string in single quotes inside a script element.
std::string forScript(std::string_view text) {
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::string escaped;
    // The text becomes UTF-8 first, to match the page's declared character set. Bytes of
    // characters beyond ASCII never equal one of the characters tested here, so they pass
    // unchanged.
    for (const char c : asUtf8(text)) {
        // A "<" could begin "</script>", which ends the script even inside a string, and a raw
        // line break is not allowed in a quoted JavaScript string.
        if (c == '<' || c == '\n' || c == '\r') {
            // For "<", with code 60, 60 / 16 is 3 and 60 % 16 is 12, which gives \x3C.
            appendTo(escaped, "\\x", hexDigits[codeOf(c) / 16], hexDigits[codeOf(c) % 16]);
        } else {
            // O'Brien becomes O\'Brien. Each character of the input is seen once, so a backslash
            // added here is not escaped again.
            appendTo(escaped, c == '\\' || c == '\'' ? "\\" : "", c);
        }
    }
    return escaped;
}

/// For an address in an attribute that a script writes.
std::string forWrittenAttribute(std::string_view address) { return forScript(replaceText(address, "\"", "%22")); }

std::string forAttribute(std::string_view text) {
    // The "&" must be replaced first; otherwise the "&" of a fresh "&quot;" would be escaped as
    // well. The text a"b&c becomes a&quot;b&amp;c.
    return replaceText(replaceText(replaceText(asUtf8(text), "&", "&amp;"), "\"", "&quot;"), "<", "&lt;");
}

// Accepts an optional minus, digits, and at most one point with digits on both sides: "-12.5" and
// "12" pass, while "", "+5", ".5", "5.", "1e5" and "1.2.3" do not.
bool isPlainDecimal(std::string_view text) {
    const auto areDigits = [](std::string_view part) { return !part.empty() && std::ranges::all_of(part, isDigit); };
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    // Without a point the first substr takes the whole text, and the test for npos keeps the
    // second from being used.
    return areDigits(text.substr(0, point)) && (point == npos || areDigits(text.substr(point + 1)));
}

/// Five characters, or the whole digits if they are more.
std::string scaleText(std::int64_t count, std::int64_t baseCount) {
    // Besides giving the plain text, this avoids 0 / 0: addMarker() leaves the base at 0 only as
    // long as every count so far was 0.
    if (count == 0) return "0";
    // A count equal to the base gives 0.5, and half the base gives 0.25. The decimal mark is fixed
    // as a point because the text becomes a JavaScript number.
    const std::string scale = formatNumber(static_cast<double>(count) / static_cast<double>(baseCount) * 0.5, 15, '.');
    // The text is cut, not rounded. For 123456.5 the point is at 6, so "123456" stays instead of a
    // cut within the whole digits. If there is no point, npos is the larger value and the whole
    // text stays.
    return scale.substr(0, std::max<std::size_t>(5, scale.find('.')));
}

/// Writes the lines that follow the block's opening line break. Empty ones are indented too.
void writeBlock(LineWriter& out, std::size_t indent, std::string_view block) {
    const std::string blanks(indent, ' ');
    // The block must begin with a line break, as the raw strings here do, since its first
    // character is dropped unseen. The blocks end without a break because out.line() ends each
    // line.
    forEachPiece(block.substr(1), "\n", [&](std::string_view line) { out.line(blanks, line); });
}

// The document type has to be the first thing in the file, because browsers choose their layout
// mode by it. The position in the meta tags is fixed and does not follow the markers.
constexpr std::string_view documentHead = R"page(
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html xmlns="http://www.w3.org/1999/xhtml" xmlns:v="urn:schemas-microsoft-com:vml">
<head>
     <title>Map created by GPS Visualizer</title>
     <base target="_top" />
     <meta name="geo.position" content="5.3313355; 12.0340275" />
     <meta name="ICBM" content="5.3313355, 12.0340275" />
     <meta http-equiv="Content-Type" content="text/html; charset=UTF-8" />
</head>
<body onunload="GUnload();" style="margin:0px;">)page";

// The last line opens a div that writeLayout() closes after the marker lists. The numbered steps
// describe the order in which the constructor writes the parts, so they have to change along with
// it.
constexpr std::string_view howToMoveTheMap = R"page(

<!--
    To move this map into another web page, take all of these along:
      1. the document type on the first line of this file,
      2. the attributes of the html tag,
      3. the div elements that follow this comment,
      4. the script that loads the map service,
      5. the script that sets the options,
      6. the script that draws the markers.
    Keep the three scripts in this order,
    and the div elements before the last two of them.
    On another web site the page needs an API key of its own.
-->
<div style="margin-left:0px; margin-right:0px; margin-top:0px; margin-bottom:0px;">)page";

constexpr std::string_view legend = R"page(

<div id="gv_legend_container" style="display:none;">
  <table id="gv_legend_table" style="opacity:0.95; background:#FFFFFF;" cellpadding="0" cellspacing="0"><tr><td>
    <div id="gv_legend_handle" style="height:6px; background:#CCCCCC; cursor:move;"></div>
    <div id="gv_legend" style="font:11px Arial; border:solid #000000 1px; max-width:400px;">
      <!-- This box may be used when gv_options.legend_options.legend is true. -->
    </div>
  </td></tr></table>
</div>)page";

// Both lists start hidden. The ids gv_marker_list_static and gv_marker_list are repeated in
// markerOptions as id_static and id_floating, and each pair must stay equal.
constexpr std::string_view markerLists = R"page(
<!-- The floating marker list -->
<div id="gv_marker_list_container" style="display:none;">
  <table id="gv_marker_list_table" style="opacity:0.95;" cellpadding="0" cellspacing="0"><tr><td>
    <div id="gv_marker_list_handle" style="height:6px; background:#CCCCCC; cursor:move;"></div>
    <div id="gv_marker_list" class="gv_marker_list" style="border:solid #666666 1px;"></div>
  </td></tr></table>
</div>

<div id="gv_marker_list_static" class="gv_marker_list" style="width:160px; float:left; display:none;"></div>
<div id="gv_clear_margins" style="height:0px; clear:both;"></div>)page";

// Creates gv_options, so it must be written before markerOptions, which only adds to it. The name
// in map_div must match the id of the div in writeLayout(), which finish() uses as well. The
// centre and the zoom are constants, whatever places are added.
constexpr std::string_view mapOptions = R"page(
gv_options = [];

// The map
gv_options.map_div = 'gmap_div'; // the element that holds it
gv_options.width = 700; // pixels
gv_options.height = 350; // pixels
gv_options.full_screen = true; // fill the window, whatever the size above
gv_options.center = [5.33133549999999,12.0340275]; // latitude and longitude
gv_options.zoom = 1; // higher is closer
gv_options.map_opacity = 0.5; // from 0 to 1
gv_options.map_type = 'G_HYBRID_MAP'; // the first background
gv_options.doubleclick_zoom = true; // a double click zooms in
gv_options.mousewheel_zoom = false; // the wheel zooms
gv_options.centering_options = { 'open_info_window':true, 'partial_match':true, 'center_key':'center', 'default_zoom':null };

// Controls
gv_options.zoom_control = 'large'; // its size
gv_options.scale_control = true; // a scale bar
gv_options.center_coordinates = true; // show where the centre is
gv_options.mouse_coordinates = false; // show where the pointer is
gv_options.crosshair_hidden = true; // no cross at the centre
gv_options.map_opacity_control = true; // a menu of opacities
gv_options.map_type_control = []; // the choice of backgrounds
gv_options.map_type_control.style = 'menu';
gv_options.map_type_control.filter = true; // only those that cover the area
gv_options.map_type_control.excluded = ['G_SATELLITE_3D_MAP']; // never offered
gv_options.legend_options = []; // the legend box
gv_options.legend_options.legend = true; // shown if it has content
gv_options.legend_options.position = ['G_ANCHOR_TOP_LEFT',70,6]; // corner and offsets
gv_options.legend_options.draggable = true;
gv_options.legend_options.collapsible = true;
gv_options.measurement_tools = { visible:false, distance_color:'', area_color:'', position:[] }; // rulers)page";

// The default marker matters for each place: addMarker() passes an empty colour and icon and
// leaves out the opacity. The last line introduces the script tag that writeSetup() writes right
// after this block.
constexpr std::string_view markerOptions = R"page(
// Markers
gv_options.default_marker = { color:'red',icon:'blankcircle',opacity:0.7 }; // unless a marker says otherwise
gv_options.marker_tooltips = true; // the name appears under the pointer
gv_options.marker_shadows = true;
gv_options.marker_link_target = '_blank'; // links open in a new window
gv_options.info_window_width = 0; // pixels; 0 is automatic
gv_options.thumbnail_width = 0; // pixels; 0 is automatic
gv_options.photo_size = [0,0]; // width and height
gv_options.hide_labels = false; // permanent labels
gv_options.label_offset = [0,0]; // pixels
gv_options.label_centered = false; // on the marker or beside it
gv_options.driving_directions = false; // a form in each marker's window
gv_options.garmin_icon_set = 'gpsmap'; // for markers with GPS symbols

// The list of markers
gv_options.marker_list_options = [];
gv_options.marker_list_options.list = false; // whether there is one
gv_options.marker_list_options.floating = true; // over the map or beside it
gv_options.marker_list_options.id_static = 'gv_marker_list_static'; // its element beside the map
gv_options.marker_list_options.id_floating = 'gv_marker_list'; // its element over the map
gv_options.marker_list_options.width = 160; // pixels
gv_options.marker_list_options.height = 246; // pixels
gv_options.marker_list_options.position = ['G_ANCHOR_BOTTOM_RIGHT',6,38]; // corner and offsets
gv_options.marker_list_options.draggable = true;
gv_options.marker_list_options.collapsible = true;
gv_options.marker_list_options.include_tickmarks = false;
gv_options.marker_list_options.include_trackpoints = false;
gv_options.marker_list_options.dividers = false; // lines between the entries
gv_options.marker_list_options.desc = false; // show the descriptions
gv_options.marker_list_options.icons = true; // show the icons
gv_options.marker_list_options.thumbnails = false; // show the pictures
gv_options.marker_list_options.folders_collapsed = false; // at the start
gv_options.marker_list_options.count_folder_items = false;
gv_options.marker_list_options.wrap_names = true; // long names take several lines
gv_options.marker_list_options.unnamed = '[unnamed]'; // for a marker without a name
gv_options.marker_list_options.colors = false; // names in their markers' colours
gv_options.marker_list_options.default_color = ''; // of the names
gv_options.marker_list_options.limit = 0; // the most entries; 0 is all
gv_options.marker_list_options.center = false; // a click centres the marker
gv_options.marker_list_options.zoom = false; // a click zooms to it
gv_options.marker_list_options.zoom_level = 10; // this close
gv_options.marker_list_options.info_window = true; // a click opens its window
gv_options.marker_list_options.url_links = false; // a click follows its link
gv_options.marker_list_options.toggle = false; // a click hides or shows it
gv_options.marker_list_options.help_tooltips = false;
gv_options.marker_list_options.header = ''; // above the list
gv_options.marker_list_options.footer = ''; // below the list

// Drawing only the markers in view
gv_options.marker_filter_options = [];
gv_options.marker_filter_options.filter = false; // whether to do so
gv_options.marker_filter_options.movement_threshold = 8; // pixels before they are chosen again
gv_options.marker_filter_options.limit = 0; // the most markers; 0 is all
gv_options.marker_filter_options.update_list = true; // the list follows the view
gv_options.marker_filter_options.sort_list_by_distance = false; // from the centre
gv_options.marker_filter_options.min_zoom = 0; // no markers from further away
gv_options.marker_filter_options.zoom_message = ''; // shown in their place

// The mapping site's functions must be loaded after the options.)page";

// Closes the setup script that writeSetup() left open, then opens a second script and the function
// GV_Map. The function's body stays open for the markers until finish().
constexpr std::string_view stylesAndDrawing = R"page(
</script>

<style type="text/css">
    /* Put custom styles here. */
    .gv_label {
        opacity:0.80; background:#333333; border:1px solid black; padding:1px;
        font:9px Verdana,sans-serif; color:white; font-weight:normal;
    }
</style>

<!-- The setup script ends and the map-drawing script begins. -->
<script type="text/javascript">
    function GV_Map() {)page";

// The window is filled before the map is created, so that the map finds its element at the final
// size. No "var" stands before gmap, which makes it a global that the mapping site's functions can
// reach from outside GV_Map.
constexpr std::string_view mapCreation = R"page(
if (gv_options.full_screen) { GV_Fill_Window_With_Map(gv_options.map_div); }
gmap = new GMap2(document.getElementById(gv_options.map_div));
GV_Setup_Map(gv_options);)page";

// Leaves google_api_key empty unless the browser's host equals the configured one, so the
// configured key is used on that site only.
void writeMapLoader(LineWriter& out, const MapServices& services) {
    writeBlock(out, 5, R"page(
<script type="text/javascript">
    // A page placed on another web site must include its own API key.
    var google_api_key = ''; // The key goes on this line.)page");
    out.line("         if (window.location.host == '", forScript(services.siteHost), "') { google_api_key = '",
             forScript(services.mapKey), "'; }");
    // The closing tag is split into two strings because the browser would take a whole one as the
    // end of the script that contains it. The address stands in double quotes within a
    // single-quoted string, so it needs the escaping for both.
    out.line(R"(         document.writeln('<script src=")", forWrittenAttribute(services.mapAddress),
             "/maps?file=api&amp;v=2&amp;sensor=false&amp;key='+(google_api_key?google_api_key:'')+",
             R"('" type="text/javascript"><'+'/script>');)");
    out.line("     </script>");
}

void writeLayout(LineWriter& out, const MapServices& services) {
    writeBlock(out, 5, howToMoveTheMap);
    // The size repeats the width and height in mapOptions. The text inside the div is what a
    // visitor sees until the map replaces it.
    out.line(R"(         <div id="gmap_div" style="width:700px; height:350px; margin:0px; margin-right:12px; )",
             R"(background-color:#F0F0F0; float:left; overflow:hidden;">)");
    // This is ordinary markup and not text in a script, hence forAttribute() for the link.
    out.line(R"(             <p style="text-align:center; font:10px Arial;">This map was created using )",
             R"(<a target="_blank" href=")", forAttribute(services.siteHome), R"(">GPS Visualizer</a>)",
             "'s do-it-yourself geographic utilities.<br /><br />Please wait while the map data loads...</p>");
    out.line("         </div>");
    writeBlock(out, 13, legend);
    writeBlock(out, 0, "\n\n\n");
    writeBlock(out, 9, markerLists);
    // Closes the outer div from howToMoveTheMap; the map's own div was closed further up.
    out.line("     </div>");
    out.line();
}

// Leaves its script element open; stylesAndDrawing begins with the tag that closes it.
void writeSetup(LineWriter& out, const MapServices& services) {
    writeBlock(out, 5, R"page(

<!-- The setup script must come after the map script. -->
<script type="text/javascript">)page");
    writeBlock(out, 9, mapOptions);
    out.line();
    out.line();
    writeBlock(out, 9, markerOptions);
    // A script tag written from a running script is loaded after that script ends and before the
    // next one in the page starts. So the functions find gv_options filled in, and GV_Map finds
    // the functions.
    out.line(R"(         document.writeln('<script src=")", forWrittenAttribute(services.siteScripts),
             R"(/google_maps/functions.js" type="text/javascript"><'+'/script>');)");
}

}  // namespace

// Keeps only the reference to the writer, which must outlive the page. The services are used up
// here.
MapPage::MapPage(LineWriter& out, const MapServices& services) : out_(out) {
    writeBlock(out, 0, documentHead);
    writeMapLoader(out, services);
    writeLayout(out, services);
    writeSetup(out, services);
    writeBlock(out, 5, stylesAndDrawing);
    // Opens the branch that holds the map and the markers; finish() supplies its "else" and the
    // closing braces.
    out.line("             if (GBrowserIsCompatible()) { ");
    writeBlock(out, 17, mapCreation);
    out.line();
}

void MapPage::addMarker(const Marker& marker) {
    // Zero means that no base is set yet. The base is taken before the coordinates are checked, so
    // a place that gets no marker can still set the scale for the others.
    if (baseCount_ == 0) baseCount_ = marker.count;
    // The coordinates go into the script as bare numbers without quotes, so nothing but a plain
    // decimal may pass.
    if (!isPlainDecimal(marker.latitude) || !isPlainDecimal(marker.longitude)) return;
    // With a base of 100, a place with count 50 is described as "n: 50" and drawn at scale 0.25.
    // The name is the one free text here and goes through forScript().
    out_.line(std::string(40, ' '), "GV_Draw_Marker({lat:", marker.latitude, ",lon:", marker.longitude, ",name:'",
              forScript(marker.name), "',desc:'n: ", marker.count,
              "',color:'',icon:'',scale:", scaleText(marker.count, baseCount_), "});");
}

// To be called once, after the last marker; no destructor does it.
void MapPage::finish() {
    // The braces close, in turn, the "if" from the constructor, the "else" and GV_Map, which is
    // called only then. All of it is one line, yet the script comment does not swallow the tags:
    // the browser ends a script at its closing tag even within a comment.
    out_.line(
        "GV_Finish_Map(gv_options);    } else {    "
        "document.getElementById('gmap_div').style.backgroundColor = '#DDDDDD';    "
        "document.getElementById('gmap_div').innerHTML = 'Sorry, your Google Map cannot be displayed.';    }    }    "
        "GV_Map(); // execute the above code    </script>    </body>    </html>");
}

}  // namespace corvilan::mapping
