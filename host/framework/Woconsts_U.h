// Resource texts of the host (Woconsts::VornS...): Portuguese texts with their placeholders
// (%s/%d/%0:s as Format takes them). Each library adds its own texts to this namespace in
// its own header.
#pragma once

#include <QString>

namespace Woconsts {
// "%s" field caption.
inline QString VornSCampoObrigatorio() { return QStringLiteral("O campo \"%s\" deve ser informado!"); }
// "%s" parameter caption.
inline QString VornSParametroObrigatorio() { return QStringLiteral("O parâmetro \"%s\" deve ser informado!"); }
inline QString VornSConfirmaExclusao() { return QStringLiteral("Confirma a exclusão do registro?"); }
// "%s" what failed.
inline QString VornSErroGravarRegistros() { return QStringLiteral("Problema ao gravar os registros no Banco de Dados!"); }
inline QString VornSMensagemOriginal() { return QStringLiteral("! Mensagem original: "); }
inline QString VornSAlteracoesPendentes() { return QStringLiteral("Existem alterações pendentes. Deseja gravar as mesmas?"); }
inline QString VornSChaveNaoAlteravel() { return QStringLiteral("O campo \"%s\" faz parte da chave e não pode ser alterado!"); }
// "%s" value, "%s" field caption.
inline QString VornSValorInvalidoCampo() { return QStringLiteral("Valor \"%s\" inválido para o campo \"%s\"!"); }
inline QString VornSProcessoCancelado() { return QStringLiteral("Processo cancelado pelo usuário."); }
inline QString VornSSemDireito() { return QStringLiteral("Usuário sem direito de acesso a \"%s\"!"); }
// "%s" file name.
inline QString infoMSubistituirArquivoDestino() { return QStringLiteral("O arquivo \"%s\" já existe. Deseja substituí-lo?"); }
inline QString erroMGravarcaoArquivoDestinoCancelada() { return QStringLiteral("Gravação do arquivo de destino cancelada pelo usuário!"); }
} // namespace Woconsts
