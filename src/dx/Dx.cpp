// DX windows.
namespace dx {}
