#pragma once
// Resolution types 0..10 (each a size that also names its resource folder)
// and their screen classes, the fit types 0, 4, 5 and 9. The fit type is an
// enum of its own so that setters can take either kind under one name.
namespace orvantis {

using OVResolutionType = int;

enum OVFitResolutionType : int {
    kOVFitResolution480x720 = 0,  // 2:3
    kOVFitResolution480x800 = 4,  // 3:5
    kOVFitResolution480x960 = 5,  // 1:2
    kOVFitResolution768x1024 = 9, // 3:4
};

// Argument of OVResolutionHelper::setDebugResolutions.
using DegbugPlatform = int;

} // namespace orvantis
