// Map windows.
namespace maps {}
