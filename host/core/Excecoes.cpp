// The system's exception classes and the classification of database errors.
#include "host/core/Excecoes.h"

// m_mensagem is declared before m_utf8, so it is already filled when toUtf8() reads it; swapping
// the two fields would break this. The bytes are kept as a member so that the pointer from what()
// stays valid as long as the exception does.
Exception::Exception(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8()) {}

EnField::EnField(QString campo, QString mensagem) : Exception(std::move(mensagem)), m_campo(std::move(campo)) {}

EnParam::EnParam(QString parametro, QString mensagem)
    : Exception(std::move(mensagem)), m_parametro(std::move(parametro))
{
}

EnLinkDM::EnLinkDM(QString classeCadastro, QString mensagem, QString sugestao)
    : Exception(std::move(mensagem)), m_classe(std::move(classeCadastro)), m_sugestao(std::move(sugestao))
{
}

EAbort::EAbort() : Exception(QStringLiteral("Operação cancelada.")) {}

void Abort() { throw EAbort(); }

EDatabaseError::EDatabaseError(QString mensagem, TipoErroBanco tipo, QString tabela, QString restricao,
                               QString codigoNativo, QString textoMotor)
    : Exception(std::move(mensagem)), m_tipo(tipo), m_tabela(std::move(tabela)),
      m_restricao(std::move(restricao)), m_codigoNativo(std::move(codigoNativo)), m_textoMotor(std::move(textoMotor))
{
}

namespace Nutilexception {

int ErroBanco(const std::exception& e)
{
    // The comparison relies on the numeric order of TipoErroBanco: Unico (4) answers 4, while
    // Bloqueio (5) and the kinds after it answer 0, as does an exception that is not an
    // EDatabaseError.
    if (const auto* db = dynamic_cast<const EDatabaseError*>(&e))
        return db->Tipo() <= TipoErroBanco::Unico ? static_cast<int>(db->Tipo()) : 0;
    return 0;
}

} // namespace Nutilexception
