# Unity build: the sources of the module, the host, the Win32 stand-in and each
# test program are compiled in batches, each batch as one file, which cuts the
# main job's build from hundreds of compiler runs to a few dozen and CI's build
# to a fraction. The main job and the ci and sanitize presets use it
# (VELMAR_UNITY), so that two sources that cannot share a file are caught in CI;
# the default preset compiles file by file, for fast incremental builds.
#
# Sources that define the same name with internal linkage (an anonymous
# namespace, `static`) cannot share a batch. They are listed below, one line per
# name, and velmar_unity() never puts two of them in one batch. When the unity
# build stops on "redefinition of 'NAME'" (or an ambiguity) between two sources,
# add a line here naming both; no source needs renaming. A source that cannot
# share a batch with any other gets SKIP_UNITY_BUILD_INCLUSION.
option(VELMAR_UNITY "Compile the module, the host, the Win32 stand-in and the tests in batches of sources" OFF)
set(VELMAR_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")

# velmar_unity_apart(NAME SOURCE...): SOURCEs (relative to the source folder)
# each define NAME for themselves and are never compiled in one batch.
function(velmar_unity_apart name)
  foreach(source IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY VELMAR_UNITY_APART_${source} ${name})
  endforeach()
endfunction()

# velmar_unity(TARGET): when VELMAR_UNITY is on, puts TARGET's C++ sources into
# batches of at most VELMAR_UNITY_BATCH_SIZE in the order of its source list,
# each source in the first batch that has room and holds none of its names.
function(velmar_unity target)
  if(NOT VELMAR_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batches 0)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    get_source_file_property(skip ${path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT path MATCHES "\\.(cpp|cc|cxx)$" OR skip)
      continue()
    endif()
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    get_property(names GLOBAL PROPERTY VELMAR_UNITY_APART_${relative})
    set(batch 0)
    while(TRUE)
      if(batch EQUAL batches)
        math(EXPR batches "${batches} + 1")
        set(count_${batch} 0)
        set(names_${batch} "")
      endif()
      set(fits TRUE)
      if(count_${batch} GREATER_EQUAL VELMAR_UNITY_BATCH_SIZE)
        set(fits FALSE)
      endif()
      foreach(name IN LISTS names)
        if(name IN_LIST names_${batch})
          set(fits FALSE)
        endif()
      endforeach()
      if(fits)
        break()
      endif()
      math(EXPR batch "${batch} + 1")
    endwhile()
    math(EXPR count_${batch} "${count_${batch}} + 1")
    list(APPEND names_${batch} ${names})
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${target}_${batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Names that two or more sources define for themselves (scripts/unity-clashes.py
# prints these lines; some name sources still on other branches).
velmar_unity_apart(ArtType document/art_walk.cpp effects/dash_plugin_group.cpp
                   effects/dash_wrapping.cpp)
velmar_unity_apart(kOkButton effects/change_steps_dialog.cpp effects/image_crop_dialog.cpp
                   effects/streamline_dialog.cpp ui/cap_shape_dialog.cpp ui/single_value_dialog.cpp)
velmar_unity_apart(kPlainNumber effects/change_steps_dialog.cpp ui/cap_shape_dialog.cpp)
velmar_unity_apart(IsHidden effects/crop_plugin_group.cpp effects/dash_divider_cache.cpp
                   effects/image_crop_plugin_group.cpp effects/stipple_masking.cpp
                   effects/stream_line_plugin_group.cpp engine/render_layers.cpp
                   geometry/path_cutter_shapes.cpp)
velmar_unity_apart(kPointsPerMillimetre effects/dash_path.cpp engine/change_tracking_margin.cpp
                   engine/render_dash.cpp engine/stroke_sampling.cpp engine/vibration_mask.cpp)
velmar_unity_apart(kSampleStep effects/cut_path_by_darkness.cpp effects/dash_sampling.cpp effects/streamline_region.cpp)
velmar_unity_apart(MakeArtFromSelection effects/image_crop_dialog.cpp effects/streamline_dialog.cpp)
velmar_unity_apart(kPercentUnit effects/image_crop_dialog.cpp effects/streamline_dialog.cpp)
velmar_unity_apart(kDialogCancel effects/image_crop_plugin_group.cpp
                   effects/stream_line_plugin_group.cpp)
velmar_unity_apart(kSamples effects/spiro_blend_add_rail.cpp geometry/bezier_nearest.cpp)
velmar_unity_apart(Moved effects/spiro_blend_rail_edits.cpp effects/spiro_blend_tool_mouse.cpp)
velmar_unity_apart(IsVisibleLayer effects/stipple_masking.cpp engine/render_layers.cpp)
velmar_unity_apart(kMaxSplitDepth effects/stipple_stroke_mask.cpp
                   geometry/scan_converter_flatten.cpp)
velmar_unity_apart(kDialogOk effects/stream_line_plugin_group.cpp ui/cap_shape_dialog.cpp
                   ui/single_value_dialog.cpp)
velmar_unity_apart(Finite effects/streamline_compute.cpp engine/blend_link_match.cpp)
velmar_unity_apart(TypeOf effects/streamline_roles.cpp ui/refresh_all_lines.cpp)
velmar_unity_apart(kArtPath engine/blend_link_layer.cpp engine/stroke_renderer.cpp
                   engine/stroke_renderer_fused.cpp)
velmar_unity_apart(Unit engine/blend_link_match.cpp engine/stroke_renderer_range.cpp)
velmar_unity_apart(HeldArrays engine/blend_link_match.cpp engine/stroke_width_profile_read.cpp)
velmar_unity_apart(CountOf engine/blend_link_match.cpp shell/art_objects_changed.cpp)
velmar_unity_apart(Degenerate engine/filled_boundary.cpp engine/stroke_renderer_range.cpp)
velmar_unity_apart(UndoBracket engine/preview_driver.cpp shell/art_objects_changed.cpp)
velmar_unity_apart(Along engine/render_dash.cpp geometry/spiro_path_cubics.cpp
                   geometry/spiro_path_point.cpp)
velmar_unity_apart(Usable engine/ribbon.cpp geometry/bezier_fit.cpp)
velmar_unity_apart(At engine/ribbon.cpp geometry/bezier_intersection_sylvester.cpp)
velmar_unity_apart(Minus engine/stroke_renderer_range.cpp engine/stroke_sampling.cpp
                   geometry/bezier_fit_corner.cpp)
velmar_unity_apart(ArcAt engine/stroke_renderer_range.cpp ui/distribute_lines.cpp)
velmar_unity_apart(Index engine/tone_solver_kernels.cpp geometry/masked_grid.cpp)
velmar_unity_apart(kNewtonSteps geometry/bezier_fit_error.cpp geometry/bezier_nearest.cpp)
velmar_unity_apart(AddPoint geometry/bezier_fit_least_squares.cpp geometry/bezier_fit_weighted.cpp)
velmar_unity_apart(IsFinite geometry/bezier_intersection.cpp geometry/monotone_crossings.cpp
                   geometry/scan_converter.cpp geometry/scan_converter_flatten.cpp)
velmar_unity_apart(kMaxDepth geometry/monotone_crossings.cpp geometry/winding.cpp)
velmar_unity_apart(kSmall geometry/monotone_crossings.cpp geometry/winding.cpp)
velmar_unity_apart(ReadSegment geometry/path_cutter_sub_path.cpp geometry/path_edit.cpp)
velmar_unity_apart(WriteAnchor geometry/path_cutter_sub_path.cpp geometry/spiro_path_sink.cpp)
velmar_unity_apart(KnotPoint geometry/spiro_path_render.cpp geometry/spiro_path_solve.cpp
                   geometry/spiro_run.cpp)
velmar_unity_apart(Equal shell/plugin.cpp shell/plugin_main.cpp)
velmar_unity_apart(InitDialog ui/panel_dialog_proc.cpp ui/toolkit_dialog_proc.cpp)
velmar_unity_apart(OnNotify ui/panel_dialog_proc.cpp ui/toolkit_dialog_proc.cpp)
velmar_unity_apart(Show ui/panel_edits.cpp ui/panel_refresh.cpp)
velmar_unity_apart(kItemTextSize ui/panel_flyout.cpp ui/panel_menu_item.cpp)
velmar_unity_apart(FindMenu platform/host/flyout_menus.cpp
                   platform/host/suites/panel_flyout_menu_suite.cpp)
velmar_unity_apart(Fail platform/host/io/document_reader.cpp platform/host/io/document_writer.cpp)
velmar_unity_apart(Json platform/host/io/document_reader.cpp platform/host/io/document_writer.cpp)
velmar_unity_apart(ReadNumber platform/host/io/document_reader.cpp platform/host/unit_text.cpp)
velmar_unity_apart(Number platform/host/io/document_writer.cpp platform/host/io/svg_export.cpp)
velmar_unity_apart(FindPanel platform/host/panel_actions.cpp platform/host/suites/panel_suite.cpp)
velmar_unity_apart(AnchorCount platform/host/suites/anchor_selection.cpp
                   platform/host/suites/path_suite.cpp)
velmar_unity_apart(GetReal platform/host/suites/array_suite.cpp
                   platform/host/suites/dictionary_suite.cpp)
velmar_unity_apart(FindPath platform/host/suites/beautiful_strokes_suite.cpp
                   platform/host/suites/path_suite.cpp)
velmar_unity_apart(Length platform/host/suites/real_bezier_suite.cpp
                   platform/host/suites/unicode_string_suite.cpp)
velmar_unity_apart(kEngravePanelId platform/host/cli/command_id_actions.cpp
                   platform/host/cli/flyout_script_actions.cpp)
velmar_unity_apart(NeedDocument platform/host/cli/edit_actions.cpp
                   platform/host/cli/flyout_script_actions.cpp)
velmar_unity_apart(ParseNumber platform/host/cli/panel_script_actions.cpp
                   platform/host/cli/tool_script_actions.cpp)
velmar_unity_apart(ListOfCombo platform/win32/control_reading.cpp platform/win32/user_gestures.cpp)
velmar_unity_apart(kOrdinalMark platform/win32/dialog_template.cpp
                   platform/win32/resource_directory.cpp)
velmar_unity_apart(Registry platform/win32/gdi_objects.cpp platform/win32/menus.cpp
                   platform/win32/module_resources.cpp)
velmar_unity_apart(DestroyTree platform/win32/menus.cpp platform/win32/window_lifecycle.cpp)
velmar_unity_apart(HandleOf platform/win32/module_resources.cpp platform/win32/resource_loaders.cpp)
velmar_unity_apart(Fail platform/win32/property_list.cpp platform/win32/resource_directory.cpp)
velmar_unity_apart(FoldAscii platform/win32/resource_directory.cpp platform/win32/window_store.cpp)
velmar_unity_apart(kH tests/engine/change_tracking_checksums_test.cpp
                   tests/engine/stroke_renderer_test.cpp)
velmar_unity_apart(kW tests/engine/change_tracking_checksums_test.cpp
                   tests/engine/stroke_renderer_test.cpp)
velmar_unity_apart(kPointsPerMillimetre tests/engine/change_tracking_margin_test.cpp
                   tests/engine/stroke_sampling_test.cpp tests/engine/vibration_mask_test.cpp)
velmar_unity_apart(Planes tests/engine/halftone_engine_buffers_test.cpp
                   tests/engine/tone_solver_regions_test.cpp tests/engine/tone_solver_test.cpp
                   tests/engine/tone_solver_tile_step_test.cpp)
velmar_unity_apart(Round8 tests/engine/fill_primitives_joins_test.cpp
                   tests/engine/fill_primitives_quads_test.cpp)
velmar_unity_apart(CountingWriteTile tests/engine/preview_driver_stamp_test.cpp
                   tests/engine/preview_driver_test.cpp)
velmar_unity_apart(gLayerCounts tests/engine/preview_driver_stamp_test.cpp
                   tests/engine/preview_driver_test.cpp)
velmar_unity_apart(gRealLayer tests/engine/preview_driver_stamp_test.cpp
                   tests/engine/preview_driver_test.cpp)
velmar_unity_apart(gRealRaster tests/engine/preview_driver_stamp_test.cpp
                   tests/engine/preview_driver_test.cpp)
velmar_unity_apart(gWrites tests/engine/preview_driver_stamp_test.cpp
                   tests/engine/preview_driver_test.cpp)
velmar_unity_apart(kImageMatrix tests/engine/preview_driver_stamp_test.cpp
                   tests/engine/preview_driver_test.cpp tests/engine/preview_incremental_test.cpp
                   tests/engine/render_layers_test.cpp tests/engine/working_grid_renew_test.cpp)
velmar_unity_apart(kRect tests/engine/tone_solver_regions_test.cpp
                   tests/engine/tone_solver_tile_step_test.cpp)
velmar_unity_apart(kInf tests/geometry/band_system_test.cpp tests/geometry/delaunay_test.cpp
                   tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(kNaN tests/geometry/band_system_test.cpp tests/geometry/delaunay_test.cpp
                   tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(SameBits tests/geometry/bezier_cuts_test.cpp tests/geometry/bezier_fit_test.cpp
                   tests/geometry/masked_grid_test.cpp)
velmar_unity_apart(Arc tests/geometry/bezier_fit_path_test.cpp tests/geometry/delaunay_test.cpp)
velmar_unity_apart(Sample tests/geometry/bezier_fit_test.cpp tests/geometry/delaunay_output_test.cpp)
velmar_unity_apart(kCubic tests/geometry/bezier_fit_test.cpp
                   tests/geometry/path_geometry_edit_test.cpp)
velmar_unity_apart(Triangulate tests/geometry/delaunay_output_test.cpp
                   tests/geometry/delaunay_test.cpp)
velmar_unity_apart(Grid tests/geometry/distance_transform_test.cpp
                   tests/geometry/masked_grid_test.cpp tests/geometry/scan_converter_test.cpp)
velmar_unity_apart(Mark tests/geometry/mark_list_test.cpp tests/geometry/path_cutter_test.cpp)
velmar_unity_apart(Line tests/geometry/monotone_crossings_test.cpp
                   tests/geometry/scan_converter_test.cpp)
velmar_unity_apart(DistanceToPolyline tests/geometry/scan_converter_test.cpp
                   tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(Bend tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(Context tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(Hausdorff tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(LibspiroPolyline tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(MakeKnots tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(OnCircle tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(PolylineContext tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(kBends tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(kPi tests/geometry/spiro_path_test.cpp tests/geometry/spiro_test.cpp)
velmar_unity_apart(ReadFile tests/host/command_undo_cli_test.cpp tests/host/streamline_cli_test.cpp)
velmar_unity_apart(ReadAll tests/host/dash_job_test.cpp tests/host/reliability_cli_test.cpp)
velmar_unity_apart(ChildrenOf tests/host/dash_job_test.cpp tests/host/stipple_job_test.cpp)
velmar_unity_apart(LayerTitled tests/host/dash_job_test.cpp tests/host/stipple_job_test.cpp)
velmar_unity_apart(WithoutHandleMark tests/host/document_file_roundtrip_test.cpp
                   tests/host/document_file_width_profile_test.cpp)
velmar_unity_apart(Gray tests/host/fusing_cli_test.cpp tests/host/notification_cli_test.cpp)
velmar_unity_apart(ReadPng tests/host/fusing_cli_test.cpp tests/host/notification_cli_test.cpp)
velmar_unity_apart(Strings tests/host/layer_suite_sublayers_test.cpp
                   tests/host/notification_delivery_test.cpp)
velmar_unity_apart(kThinInTheLight tests/host/level_map_preview_test.cpp
                   tests/host/sublayer_preview_test.cpp)
velmar_unity_apart(Add tests/host/model_document_test.cpp tests/host/svg_export_test.cpp)
velmar_unity_apart(HostRun tests/host/panel_script_verbs_test.cpp
                   tests/host/reliability_cli_test.cpp tests/host/script_verbs_test.cpp)
velmar_unity_apart(RunHost tests/host/panel_script_verbs_test.cpp
                   tests/host/reliability_cli_test.cpp tests/host/script_verbs_test.cpp)
velmar_unity_apart(kCases tests/host/script_verbs_test.cpp tests/host/svg_export_test.cpp)
velmar_unity_apart(FailIcons tests/ui/engrave_panel_test.cpp tests/ui/panel_theme_test.cpp)
velmar_unity_apart(kLengthEdit tests/ui/extension_length_test.cpp
                   tests/ui/flyout_commands_cap_shape_test.cpp)
velmar_unity_apart(Parse tests/win32/action_script_test.cpp tests/win32/resource_directory_test.cpp)
velmar_unity_apart(LoadW tests/win32/crafted_modules_test.cpp tests/win32/string_loaders_test.cpp)
