// Each suite implemented by this host has an Install overload that puts its
// functions into their slots; the other slots keep their not-built stubs.
#pragma once

#include "sdk/suites.h"

namespace host {

// Suites without an implementation of their own keep every stub.
template <class Table>
void Install(Table&) {}

void Install(HostAccessSuite& table);
void Install(HostPluginsSuite& table);
void Install(HostNotifierSuite& table);
void Install(HostContextSuite& table);
void Install(HostUserSuite& table);
void Install(HostUnicodeStringSuite& table);
void Install(HostBlocksSuite& table);
void Install(HostStringFormatUtilsSuite& table);
void Install(HostAnnotatorSuite& table);
void Install(HostMenuSuite& table);
void Install(HostPanelSuite& table);
void Install(HostPanelFlyoutMenuSuite& table);
void Install(HostUserInterfaceThemeSuite& table);
void Install(HostToolSuite& table);
void Install(HostDictionarySuite& table);
void Install(HostArtSuite& table);
void Install(HostPluginGroupSuite& table);
void Install(HostMatchingArtSuite& table);
void Install(HostMdMemorySuite& table);
void Install(HostPathSuite& table);
void Install(HostPathStyleSuite& table);
void Install(HostRealMathSuite& table);
void Install(HostRealBezierSuite& table);
void Install(HostTransformArtSuite& table);
void Install(HostLayerSuite& table);
void Install(HostModalParentSuite& table);
void Install(HostDocumentSuite& table);
void Install(HostRasterSuite& table);
void Install(HostDocumentViewSuite& table);
void Install(HostBeautifulStrokesSuite& table);
void Install(HostArraySuite& table);
void Install(HostArtStyleSuite& table);
void Install(HostUndoSuite& table);
void Install(HostUUIDSuite& table);
void Install(HostRandomSuite& table);
void Install(HostHitTestSuite& table);
void Install(HostDrawArtSuite& table);

}  // namespace host
