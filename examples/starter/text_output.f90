!> A text file that the starter writes through the C library's streams, which tell a write that
!> fails (a full disk, a file size limit); the compiler's own units drop such an error and report
!> success. Lines gather in a buffer of 1 MiB, which goes to the stream whenever it fills, so a
!> file of any size is written as it is made. Linux's streams: offsets of 64 bits.
module text_output
  use, intrinsic :: iso_c_binding, only: c_char, c_int, c_int64_t, c_null_char, c_null_ptr, &
                                         c_ptr, c_size_t, c_associated
  implicit none
  private
  public :: output_file, open_for_update, in_columns

  integer, parameter :: buffer_bytes = 1048576
  integer(c_int), parameter :: seek_set = 0, seek_end = 2

  type :: output_file
    private
    type(c_ptr) :: stream = c_null_ptr
    character(:), allocatable :: buffer
    integer :: used = 0
    logical :: failed = .false.
  contains
    procedure :: prepend
    procedure :: put_line
    procedure :: put_integers
    procedure :: finish
  end type

  interface
    type(c_ptr) function fopen(path, mode) bind(C)
      import
      character(kind=c_char), intent(in) :: path(*), mode(*)
    end function
    integer(c_int) function fclose(stream) bind(C)
      import
      type(c_ptr), value :: stream
    end function
    integer(c_size_t) function fwrite(bytes, size, count, stream) bind(C)
      import
      character(kind=c_char), intent(in) :: bytes(*)
      integer(c_size_t), value :: size, count
      type(c_ptr), value :: stream
    end function
    integer(c_size_t) function fread(bytes, size, count, stream) bind(C)
      import
      character(kind=c_char), intent(inout) :: bytes(*)
      integer(c_size_t), value :: size, count
      type(c_ptr), value :: stream
    end function
    integer(c_int) function fseeko(stream, offset, whence) bind(C)
      import
      type(c_ptr), value :: stream
      integer(c_int64_t), value :: offset
      integer(c_int), value :: whence
    end function
    integer(c_int64_t) function ftello(stream) bind(C)
      import
      type(c_ptr), value :: stream
    end function
  end interface

contains

  !> The file as it is, to be written from its end on. False when it cannot be opened.
  logical function open_for_update(file, output) result(opened)
    character(*), intent(in) :: file
    type(output_file), intent(out) :: output

    output%stream = fopen(file // c_null_char, 'r+b' // c_null_char)
    opened = c_associated(output%stream)
    output%failed = .not. opened
    if (opened) allocate (character(buffer_bytes) :: output%buffer)
    if (opened) output%failed = fseeko(output%stream, 0_c_int64_t, seek_end) /= 0
  end function

  !> Puts the text in front of what the file holds: the file's text moves down in place, a buffer
  !> at a time from its end, so that it is never held whole.
  subroutine prepend(output, text)
    class(output_file), intent(inout) :: output
    character(*), intent(in) :: text
    integer(c_int64_t) :: at
    integer(c_size_t) :: n

    if (output%failed) return
    call flush_buffer(output)
    at = ftello(output%stream)
    output%failed = at < 0
    do while (at > 0 .and. .not. output%failed)
      n = int(min(int(buffer_bytes, c_int64_t), at), c_size_t)
      at = at - n
      output%failed = fseeko(output%stream, at, seek_set) /= 0
      if (.not. output%failed) output%failed = fread(output%buffer, 1_c_size_t, n, output%stream) /= n
      if (.not. output%failed) output%failed = fseeko(output%stream, at + len(text), seek_set) /= 0
      if (.not. output%failed) output%failed = fwrite(output%buffer, 1_c_size_t, n, output%stream) /= n
    end do
    if (.not. output%failed) output%failed = fseeko(output%stream, 0_c_int64_t, seek_set) /= 0
    if (.not. output%failed) then
      output%failed = fwrite(text, 1_c_size_t, len(text, c_size_t), output%stream) /= len(text)
    end if
    if (.not. output%failed) output%failed = fseeko(output%stream, 0_c_int64_t, seek_end) /= 0
  end subroutine

  !> The text and a line feed.
  subroutine put_line(output, text)
    class(output_file), intent(inout) :: output
    character(*), intent(in) :: text

    if (output%failed) return
    if (output%used + len(text) + 1 > buffer_bytes) call flush_buffer(output)
    if (len(text) + 1 > buffer_bytes) then
      output%failed = fwrite(text // achar(10), 1_c_size_t, len(text, c_size_t) + 1, &
                             output%stream) /= len(text) + 1
      return
    end if
    output%buffer(output%used + 1:output%used + len(text)) = text
    output%buffer(output%used + len(text) + 1:output%used + len(text) + 1) = achar(10)
    output%used = output%used + len(text) + 1
  end subroutine

  !> A line of the numbers, each in ten columns.
  subroutine put_integers(output, numbers)
    class(output_file), intent(inout) :: output
    integer(c_int), intent(in) :: numbers(:)

    call output%put_line(in_columns(numbers))
  end subroutine

  !> The numbers, each right-aligned in ten columns.
  pure function in_columns(numbers) result(text)
    integer(c_int), intent(in) :: numbers(:)
    character(10 * size(numbers)) :: text
    integer :: i

    do i = 1, size(numbers)
      text(10 * i - 9:10 * i) = ten_columns(numbers(i))
    end do
  end function

  !> The number right-aligned in ten columns, as the edit descriptor i10 gives it (asterisks where
  !> it takes more), without the cost of a formatted write.
  pure function ten_columns(number) result(text)
    integer(c_int), intent(in) :: number
    character(10) :: text
    integer(c_int64_t) :: rest
    integer :: at

    text = ''
    rest = abs(int(number, c_int64_t))
    at = len(text) + 1
    do
      at = at - 1
      text(at:at) = achar(iachar('0') + int(mod(rest, 10_c_int64_t)))
      rest = rest / 10
      if (rest == 0) exit
    end do
    if (number < 0 .and. at == 1) then
      text = repeat('*', len(text))
    else if (number < 0) then
      text(at - 1:at - 1) = '-'
    end if
  end function

  !> Hands the rest to the file and closes it. False when any of its writes failed.
  logical function finish(output) result(written)
    class(output_file), intent(inout) :: output

    written = .false.
    if (.not. c_associated(output%stream)) return
    call flush_buffer(output)
    written = .not. output%failed
    written = fclose(output%stream) == 0 .and. written
    output%stream = c_null_ptr
    output%failed = .true.
  end function

  subroutine flush_buffer(output)
    type(output_file), intent(inout) :: output
    integer(c_size_t) :: n

    if (output%failed .or. output%used == 0) return
    n = int(output%used, c_size_t)
    output%failed = fwrite(output%buffer, 1_c_size_t, n, output%stream) /= n
    output%used = 0
  end subroutine

end module
